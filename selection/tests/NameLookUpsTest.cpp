// The name look-ups over the star catalogues and the scene: a star by its exact name (a
// designation in any catalogue before a proper name, the earlier catalogue first), and a sky view
// sent to a found object.

#include "selection/NameLookUps.h"

#include "cmake/TestPaths.h"
#include "foundation/streams/LDataStream.h"
#include "layers/selection/TSearchQuery.h"
#include "skyview/scene/tests/NavigationTestSupport.h"
#include "skyview/undo/TMultiUndoer.h"
#include "skyview/selection/tests/TestSelection.h"
#include "skyview/undo/tests/UndoTestSupport.h"
#include "stars/catalogue/THTHeader.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/TStarLH.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace nav_test;

namespace {

std::vector<uint8_t>& StarFileBytes()
{
    static std::vector<uint8_t> bytes = [] {
        std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

// A star catalogue over the built file that knows a few designations and proper names of its
// own; every star it finds is a named selection "<catalogue>:<name>".
class NamedCatalogue : public THTStarsDI
{
public:
    NamedCatalogue(std::string label, std::vector<std::string> designations, std::vector<std::string> properNames)
        : THTStarsDI(std::make_unique<LDataStream>(StarFileBytes().data(), int32_t(StarFileBytes().size())),
                     std::string(), Header()),
          mLabel(std::move(label)), mDesignations(std::move(designations)), mProperNames(std::move(properNames))
    {
    }
    void FindByDesignation(TSearchQuery& query, TArray<TSelection*>& results) override
    {
        Find(query, mDesignations, results);
    }
    void FindByName(TSearchQuery& query, TArray<TSelection*>& results) override { Find(query, mProperNames, results); }

private:
    static THTHeader Header()
    {
        LDataStream stream(StarFileBytes().data(), int32_t(StarFileBytes().size()));
        return THTHeader(stream);
    }
    void Find(const TSearchQuery& query, const std::vector<std::string>& names, TArray<TSelection*>& results) const
    {
        EXPECT_EQ(query.GetMatchMode(), kMatchEquals);
        EXPECT_FALSE(query.includeHiddenLayers);
        for (const std::string& name : names) {
            LStr255 upper(name.c_str());
            upper.MakeUpperAnsi();
            if (query.MatchesName(upper, &LString::CompareBytes, false))
                results.AddItem(new TestSelection(mLabel + ":" + name));
        }
    }
    std::string mLabel;
    std::vector<std::string> mDesignations;
    std::vector<std::string> mProperNames;
};

class StarNames : public testing::Test
{
protected:
    void SetUp() override
    {
        UseProgramResources();
        ASSERT_GT(StarFileBytes().size(), 1000000u) << "build the bright-star file (target nc_star_file) first";
        TestSelection::sDeleted.clear();
        auto* stars = new TStarLH();
        stars->AddDataItem(std::make_unique<NamedCatalogue>("first", std::vector<std::string>{"HIP 32349"},
                                                            std::vector<std::string>{"Sirius", "Vega", "Vega"}));
        stars->AddDataItem(std::make_unique<NamedCatalogue>("second", std::vector<std::string>{"Vega", "alf Lyr"},
                                                            std::vector<std::string>{"Deneb"}));
        mHandlers.AddHandler(stars);
        TLHList::SetProgramList(&mHandlers);
    }
    void TearDown() override { TLHList::SetProgramList(nullptr); }

    // The name of what was found (deleted at once), or "(none)".
    static std::string Found(const char* name)
    {
        std::unique_ptr<TSelection> found(FindStarByName(LStr255(name)));
        return found ? found->GetNameText() : "(none)";
    }

    TLHList mHandlers;
};

TEST_F(StarNames, DesignationsInEveryCatalogueComeBeforeProperNames)
{
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {
        {"SIRIUS", "first:Sirius"},
        {" sirius", "first:Sirius"},      // trimmed and case-blind before any catalogue compares
        {"Vega", "second:Vega"},          // a later designation beats an earlier proper name
        {"hip 32349", "first:HIP 32349"},
        {"Deneb", "second:Deneb"},
        {"alf Lyr", "second:alf Lyr"},
        {"Si rius", "(none)"},
        {"", "(none)"},                   // an empty name is no name: it would match every star
        {"   ", "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.asked), c.found) << '"' << c.asked << '"';
}

TEST_F(StarNames, TheCallerOwnsTheStarFoundAndTheOtherResultsAreDeleted)
{
    // The first catalogue's proper names hold "Vega" twice; its designations none: with the
    // second catalogue's designation taken away, the first proper name wins, the other goes.
    auto* only = new TStarLH();
    only->AddDataItem(std::make_unique<NamedCatalogue>("first", std::vector<std::string>{},
                                                       std::vector<std::string>{"Vega", "Vega"}));
    TLHList handlers;
    handlers.AddHandler(only);
    TLHList::SetProgramList(&handlers);
    TSelection* vega = FindStarByName(LStr255("Vega"));
    ASSERT_NE(vega, nullptr);
    EXPECT_EQ(TestSelection::sDeleted, std::vector<std::string>{"first:Vega"});
    delete vega; // nothing else refers to it
    EXPECT_EQ(TestSelection::sDeleted.size(), 2u);
    TLHList::SetProgramList(&mHandlers);
}

TEST(StarNamesWithoutStars, NoStarHandlerOrAHandlerOfAnotherClassFindsNothing)
{
    UseProgramResources();
    TLHList::SetProgramList(nullptr);
    EXPECT_EQ(FindStarByName(LStr255("Sirius")), nullptr);
    TLHList handlers;
    handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
    TLHList::SetProgramList(&handlers);
    EXPECT_EQ(FindStarByName(LStr255("Sirius")), nullptr);
    TLHList::SetProgramList(nullptr);
}

// A scene world whose situation keeps an undo stack and finds its scenes.
class GoingToObjects : public testing::Test
{
protected:
    void TearDown() override { SetCentringLockPreference(true); }

    StNavigationWorld world;
};

TEST_F(GoingToObjects, TheSceneBecomesTheTargetAndSelectsACopyGlidingAsThePreferenceSays)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    // The preference makes the view glide to the object; only an object far larger than the
    // view makes it zoom (and lock its field to the object).
    struct Case {
        const char* name;
        bool glide;
        double size;
        bool zooms;
    };
    for (const Case& c : {Case{"Altair", true, 0.5, true}, Case{"Deneb", false, 0.0, false}}) {
        SetCentringLockPreference(c.glide);
        sky.scene->SetFieldOfViewNow(0.02, 0.01);
        LCommander::SwitchTarget(world.application.get());
        const SkyObject object(c.name, 0.3, 0.2, c.size);
        GoToFoundObject(sky.scene, &object);
        EXPECT_EQ(LCommander::GetTarget(), sky.scene) << c.name;
        TSelection* tracked = sky.scene->GetTrackedObject();
        ASSERT_NE(tracked, nullptr) << c.name;
        EXPECT_NE(tracked, &object) << "the object stays the caller's";
        EXPECT_EQ(tracked->GetNameText(), object.GetNameText());
        EXPECT_EQ(tracked->IsLocked(), c.zooms) << c.name;
        EXPECT_EQ(tracked->IsKeptCentred(), c.glide) << c.name;
        EXPECT_TRUE(world.situation->IsSelected(&object)) << "the object is selected too";
    }
    // The zooming go-to is an undoable step; the other is made at once.
    EXPECT_EQ(world.situation->GetUndoer()->CountActions(), 1);

    const SkyObject vega("Vega", 0.1, 0.1);
    GoToFoundObject(nullptr, &vega);
    GoToFoundObject(sky.scene, nullptr);
    EXPECT_EQ(sky.scene->GetTrackedObject()->GetNameText(), "Deneb");
}

} // namespace
