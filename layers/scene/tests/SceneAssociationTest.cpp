// The scene association's bookkeeping at both ends and the hit-candidate record's rules.

#include "layers/scene/TSceneAssociationMixin.h"

#include "layers/scene/THitCandidate.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace layer_test;

namespace {

// An associated object that keeps part of its state in the document's value list.
class JournalingObject : public TSceneAssociationMixin
{
public:
    JournalingObject(std::string name, std::vector<std::string>* journal) : mName(std::move(name)), mJournal(journal) {}
    void ReadValueList(TValueList&) override { mJournal->push_back("read " + mName); }
    void WriteValueList(TValueList& values) override
    {
        mJournal->push_back("write " + mName);
        values.SetCString(mName.c_str(), "kept");
    }

private:
    std::string mName;
    std::vector<std::string>* mJournal;
};

// What the scene does with its list when it writes or applies its view.
void WriteViewValues(FakeScene& scene, TValueList& values)
{
    for (TSceneAssociationMixin* object : scene.associations)
        object->WriteValueList(values);
}
void ReadViewValues(FakeScene& scene, TValueList& values)
{
    for (TSceneAssociationMixin* object : scene.associations)
        object->ReadValueList(values);
}

} // namespace

TEST(SceneAssociation, BothEndsKeepTheTieConsistent)
{
    FakeScene scene;
    std::vector<std::string> journal;
    JournalingObject object("A", &journal);
    object.SetScene(&scene);
    object.SetScene(&scene); // the same scene again: no second entry, no removal
    EXPECT_EQ(scene.associations.size(), 1u);
    EXPECT_EQ(scene.additions, 1);
    EXPECT_EQ(scene.removals, 0);

    FakeScene other;
    object.SetScene(&other);
    EXPECT_TRUE(scene.associations.empty());
    EXPECT_EQ(other.associations.size(), 1u);
    object.SetScene(nullptr);
    EXPECT_TRUE(other.associations.empty());
    EXPECT_EQ(object.GetScene(), nullptr);
}

TEST(SceneAssociation, ASceneDestroyedFirstUntiesEveryObject)
{
    std::vector<std::string> journal;
    auto a = std::make_unique<JournalingObject>("A", &journal);
    auto b = std::make_unique<JournalingObject>("B", &journal);
    auto c = std::make_unique<JournalingObject>("C", &journal);
    {
        FakeScene scene;
        a->SetScene(&scene);
        b->SetScene(&scene);
        c->SetScene(&scene);
    }
    EXPECT_EQ(a->GetScene(), nullptr);
    EXPECT_EQ(b->GetScene(), nullptr);
    EXPECT_EQ(c->GetScene(), nullptr);
    // Destroying them now touches no scene (ASan would catch a use of the dead one).
    a.reset();
    b.reset();
    c.reset();
}

TEST(SceneAssociation, ObjectsReceiveTheDocumentsValuesInTheOrderTheyJoined)
{
    FakeScene scene;
    std::vector<std::string> journal;
    JournalingObject a("A", &journal);
    JournalingObject b("B", &journal);
    a.SetScene(&scene);
    b.SetScene(&scene);
    TValueList document;
    WriteViewValues(scene, document);
    ReadViewValues(scene, document);
    EXPECT_EQ(journal, (std::vector<std::string>{"write A", "write B", "read A", "read B"}));
    LStr255 kept;
    EXPECT_TRUE(document.GetString(LStr255("B"), kept));
}

namespace {

std::vector<const TSelection*> gDeletedCandidates;

void RecordDeletion(TSelection* candidate)
{
    gDeletedCandidates.push_back(candidate);
}

TSelection* Candidate(int n)
{
    // Distinct addresses stand for candidates; the record never looks inside them.
    static char storage[16];
    return reinterpret_cast<TSelection*>(&storage[n]);
}

} // namespace

TEST(HitCandidate, OffersAreTakenByDistanceAndAHalfOpenRectangle)
{
    THitCandidate::SetCandidateDeleter(RecordDeletion);
    gDeletedCandidates.clear();
    struct Case {
        const char* name;
        float v;
        float h;
        double distance;
        bool taken;
    };
    const Case cases[] = {
        {"inside", 15.0f, 25.0f, 5.0, true},
        {"equal distance", 12.0f, 22.0f, 5.0, false},
        {"bottom edge", 20.0f, 25.0f, 1.0, false},
        {"right edge", 15.0f, 30.0f, 1.0, false},
        {"top and left edges", 10.0f, 20.0f, 4.0, true},
        {"farther", 15.0f, 25.0f, 4.5, false},
        {"nearer", 11.0f, 21.0f, 1.0, true},
    };
    THitCandidate record;
    record.bounds = FRect(10.0f, 20.0f, 20.0f, 30.0f);
    int n = 0;
    int taken = 0;
    for (const Case& c : cases) {
        TSelection* offered = Candidate(n++);
        EXPECT_EQ(record.Offer(c.v, c.h, c.distance, offered), c.taken) << c.name;
        if (c.taken) {
            ++taken;
            EXPECT_EQ(record.candidate, offered) << c.name;
            EXPECT_EQ(record.point.v, c.v) << c.name;
        }
    }
    // Each replaced candidate was deleted; refused ones stayed the caller's.
    EXPECT_EQ(gDeletedCandidates.size(), std::size_t(taken - 1));
    record.Reset();
    EXPECT_EQ(record.candidate, nullptr);
    EXPECT_EQ(record.distance, THitCandidate::kEmptyDistance);
    EXPECT_EQ(record.bounds.bottom, 20.0f);
    EXPECT_TRUE(record.Offer(15.0f, 25.0f, 1e39, Candidate(9)));
    record.Reset();
    EXPECT_EQ(gDeletedCandidates.size(), std::size_t(taken + 1));
    THitCandidate::SetCandidateDeleter(nullptr);
}
