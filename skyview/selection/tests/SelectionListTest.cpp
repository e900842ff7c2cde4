#include "skyview/selection/TSelectionList.h"
#include "skyview/selection/TSelectionListComparator.h"
#include "skyview/selection/tests/TestSelection.h"
#include "layers/selection/TSelectionMessage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::vector<std::string> Names(const TSelectionList& list)
{
    std::vector<std::string> names;
    for (const TSelection* object : list.Items())
        names.push_back(object->GetNameText());
    return names;
}

class SelectionList : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSelection::sDeleted.clear();
        list.AddListener(&recorder);
    }
    TSelectionList list;
    MessageRecorder recorder;
};

} // namespace

TEST_F(SelectionList, InsertionsAndRemovalsEachBroadcastOnce)
{
    list.Append(new TestSelection("B"));
    list.InsertAt(1, new TestSelection("A"));
    list.Append(new TestSelection("C"));
    list.InsertAt(1, nullptr); // refused
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Names(list));
    std::unique_ptr<TSelection> taken(list.RemoveAt(2));
    EXPECT_EQ("B", taken->GetNameText());
    EXPECT_EQ(nullptr, list.RemoveAt(9));
    EXPECT_EQ((std::vector<MessageT>{msg_SelectionInserted, msg_SelectionInserted,
                                     msg_SelectionInserted, msg_SelectionRemoved}),
              recorder.codes);
}

TEST_F(SelectionList, DeleteAllTakesTheObjectsFromTheEnd)
{
    list.DeleteAll();
    EXPECT_TRUE(recorder.codes.empty());
    for (const char* name : {"A", "B", "C"})
        list.Append(new TestSelection(name));
    recorder.codes.clear();
    list.DeleteAll();
    EXPECT_EQ((std::vector<std::string>{"C", "B", "A"}), TestSelection::sDeleted);
    EXPECT_EQ(std::vector<MessageT>(3, msg_SelectionRemoved), recorder.codes);
}

TEST_F(SelectionList, DestroyingAListDeletesItsObjectsWithoutBroadcasting)
{
    MessageRecorder heard;
    {
        TSelectionList local;
        local.Append(new TestSelection("A"));
        local.Append(new TestSelection("B"));
        local.AddListener(&heard);
    }
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), TestSelection::sDeleted);
    // Only the broadcaster's own farewell, no removals.
    EXPECT_EQ((std::vector<MessageT>{msg_BroadcasterDied}), heard.codes);
}

TEST_F(SelectionList, FindEqualAnswersTheObjectNearestTheFront)
{
    auto* first = new TestSelection("Vega");
    list.Append(new TestSelection("Deneb"));
    list.Append(first);
    list.Append(new TestSelection("Vega"));
    TestSelection probe("Vega");
    TSelection* found = nullptr;
    EXPECT_TRUE(list.FindEqual(&probe, found));
    EXPECT_EQ(first, found);
    TestSelection absent("Altair");
    EXPECT_FALSE(list.FindEqual(&absent, found));
    EXPECT_EQ(nullptr, found);
    EXPECT_FALSE(list.FindEqual(nullptr, found));
}

TEST_F(SelectionList, ACopyHoldsDistinctObjectsAndSkipsAFailedClone)
{
    std::unique_ptr<TSelectionList> empty(list.Copy());
    EXPECT_EQ(0, empty->GetCount());
    auto* failing = new TestSelection("B");
    failing->mCloneFails = true;
    list.Append(new TestSelection("A"));
    list.Append(failing);
    list.Append(new TestSelection("C"));
    std::unique_ptr<TSelectionList> copy(list.Copy());
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), Names(*copy));
    EXPECT_NE(list.GetAt(1), copy->GetAt(1));
    copy.reset();
    EXPECT_EQ(3, list.GetCount());
    EXPECT_EQ("A", list.GetAt(1)->GetNameText());
}

TEST_F(SelectionList, NameOrderIsByteOrder)
{
    for (const char* name : {"vega", "Vega", "Veg", "Altair", "altair"})
        list.Append(new TestSelection(name));
    list.Sort(TSelectionListComparator::Get());
    EXPECT_EQ((std::vector<std::string>{"Altair", "Veg", "Vega", "altair", "vega"}), Names(list));
    TestSelection a("Same"), b("Same");
    EXPECT_EQ(0, TSelectionListComparator::Get().Compare(a, b));
}

TEST(Selection, ItsDestructorBroadcastsTheGoingAwayMessageCarryingIt)
{
    struct Listener : LListener {
        void ListenToMessage(TMessage& message) override
        {
            if (message.GetMessage() == msg_SelectionDying)
                heard = static_cast<TSelectionMessage&>(message).GetSelection();
        }
        TSelection* heard = nullptr;
    } listener;
    auto* object = new TestSelection("Mira");
    object->AddListener(&listener);
    delete object;
    EXPECT_EQ(object, listener.heard);
}
