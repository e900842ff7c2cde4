// The location read-out's menu on a document situation over the built body data: its groups by
// place and edition, the heights in kilometres, and each change of place as one undoable step.
#include "timeloc/readouts/TLocationDisplayPopupHelper.h"

#include "timeloc/locdialog/tests/LocationDialogTestSupport.h"

#include "astro/location/PlanetDescription.h"
#include "astro/location/SituationPlanet.h"
#include "framework/menus/tests/MenuRows.h"
#include "skyview/scene/tests/SceneTestSupport.h"
#include "skyview/undo/TMultiUndoer.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using locdialog_test::LocationDialogTest;

constexpr double kMetresPerAU = 149597870660.0;

// An edition with the advanced features; the leave-the-body group as the test says.
class MenuEdition : public scene_test::TSceneTestEdition {
public:
    bool HasAdvancedFeatures() const override { return advanced; }
    bool HasElevationMenuItem() const override { return leaves; }
    bool advanced = true;
    bool leaves = true;
};

using menutest::Row;

class LocationMenuTest : public LocationDialogTest {
protected:
    std::vector<Row> Menu()
    {
        TLocationDisplayPopupHelper helper(131, true, document.get());
        helper.BuildMenu(helper.GetMenu());
        return menutest::MenuRows(*helper.GetMenu());
    }
    static std::vector<int32_t> Commands(const std::vector<Row>& rows)
    {
        std::vector<int32_t> commands;
        for (const Row& row : rows)
            if (!row.separator)
                commands.push_back(row.command);
        return commands;
    }
    static const Row* Find(const std::vector<Row>& rows, int32_t command)
    {
        for (const Row& row : rows)
            if (row.command == command)
                return &row;
        return nullptr;
    }
    bool Choose(int32_t command)
    {
        TLocationDisplayPopupHelper helper(131, true, document.get());
        const bool answer = helper.HandleChoice(command);
        windowtest::Drain();
        return answer;
    }
    double RadiusMetres()
    {
        return DocumentPlace()->GetStaticPlanet()->GetRadius() * kMetresPerAU;
    }
    void Undo()
    {
        ASSERT_NE(document->GetUndoer(), nullptr);
        document->GetUndoer()->DoUndo();
        windowtest::Drain();
    }

    MenuEdition edition;
};

TEST_F(LocationMenuTest, OnTheEarthEveryGroupIsOfferedWithTheHeightsInKilometres)
{
    ASSERT_NE(DocumentPlace(), nullptr);
    ASSERT_NE(DocumentPlace()->GetDynamicPlanet(), nullptr) << "the document's place is bound to the Earth";
    const std::vector<Row> rows = Menu();
    EXPECT_EQ(Commands(rows), (std::vector<int32_t>{1014, 1001, 1013, 1011, 1002, 1006, 1005, 1004, 1003, 1007,
                                                    1008, 1009, 1010, 1015, 1016}));
    for (int32_t heading : {1014, 1002, 1007, 1015})
        EXPECT_TRUE(Find(rows, heading)->grey) << heading;
    EXPECT_TRUE(Find(rows, 1001)->checked) << "the document starts at home";
    EXPECT_NE(Find(rows, 1005)->text.find("12756"), std::string::npos) << Find(rows, 1005)->text;
    EXPECT_NE(Find(rows, 1004)->text.find("25513"), std::string::npos) << Find(rows, 1004)->text;
    EXPECT_NE(Find(rows, 1003)->text.find("51025"), std::string::npos) << Find(rows, 1003)->text;
    EXPECT_NE(Find(rows, 1006)->text.find("Earth"), std::string::npos) << Find(rows, 1006)->text;
    int modes = 0;
    for (int32_t command : {1008, 1009, 1010})
        modes += Find(rows, command)->checked;
    EXPECT_EQ(modes, 1);
    EXPECT_TRUE(Find(rows, 1008)->checked);
    EXPECT_EQ(Find(rows, 1016)->text.rfind("    ", 0), 0u);

    edition.advanced = false;
    edition.leaves = false;
    EXPECT_EQ(Commands(Menu()), (std::vector<int32_t>{1014, 1001, 1013, 1011, 1002, 1006, 1005, 1004, 1003}))
        << "an edition without the advanced features or leaving the body";
}

TEST_F(LocationMenuTest, EightRadiiUpIsOneUndoableStepThatJoinsTheRecentPlaces)
{
    const double radius = RadiusMetres();
    EXPECT_FALSE(Choose(1003));
    EXPECT_NEAR(DocumentPlace()->GetElevation(), 8.0 * radius, 1.0);
    ASSERT_FALSE(TSituation::GetRecentLocations().empty());
    const std::vector<Row> rows = Menu();
    EXPECT_FALSE(Find(rows, 1001)->checked) << "high above home is not at home";
    ASSERT_NE(Find(rows, 1000), nullptr) << "the recent group";
    ASSERT_NE(Find(rows, 2001), nullptr);
    EXPECT_TRUE(Find(rows, 1000)->grey);
    Undo();
    EXPECT_LT(DocumentPlace()->GetElevation(), 1000.0);
    EXPECT_TRUE(Find(Menu(), 1001)->checked);

    EXPECT_FALSE(Choose(1006));
    EXPECT_NEAR(DocumentPlace()->GetElevation(), -radius + 1.0, 1.0) << "a metre from the centre";
    Undo();
    EXPECT_LT(std::fabs(DocumentPlace()->GetElevation()), 1000.0);
}

TEST_F(LocationMenuTest, TheModesRaiseTheObserverOnlyAsFarAsTheyNeed)
{
    const double radius = DocumentPlace()->GetDynamicPlanet()->GetRadius() * kMetresPerAU;
    Choose(1009);
    EXPECT_EQ(DocumentPlace()->GetSurfaceMode(), 1);
    EXPECT_NEAR(DocumentPlace()->GetElevation(), radius * 1000.0 / 6378.14, 1.0) << "1000 km on the Earth";
    EXPECT_TRUE(Find(Menu(), 1009)->checked);
    Choose(1009);
    EXPECT_NEAR(DocumentPlace()->GetElevation(), radius * 1000.0 / 6378.14, 1.0) << "the checked mode again";
    Choose(1010);
    EXPECT_EQ(DocumentPlace()->GetSurfaceMode(), 2);
    EXPECT_NEAR(DocumentPlace()->GetElevation(), 2.0 * radius, 1.0);
    Choose(1009);
    EXPECT_NEAR(DocumentPlace()->GetElevation(), 2.0 * radius, 1.0) << "already higher: the height stays";
    Choose(1008);
    EXPECT_EQ(DocumentPlace()->GetSurfaceMode(), 0);
    Undo();
    EXPECT_EQ(DocumentPlace()->GetSurfaceMode(), 1);
}

TEST_F(LocationMenuTest, InSpaceOnlyHomeAndTheRecentPlacesAreOffered)
{
    const double radius = RadiusMetres();
    Choose(1003);
    EXPECT_FALSE(Choose(1016));
    ASSERT_EQ(DocumentPlace(), nullptr) << "the observer left the body";
    const std::vector<Row> rows = Menu();
    EXPECT_EQ(Commands(rows), (std::vector<int32_t>{1014, 1001, 1013, 1011, 1000, 2001, 2002}));
    EXPECT_FALSE(Find(rows, 1001)->checked);
    EXPECT_TRUE(Choose(2002)) << "the place before: 8 radii above the Earth";
    ASSERT_NE(DocumentPlace(), nullptr);
    EXPECT_NEAR(DocumentPlace()->GetElevation(), 8.0 * radius, 1.0);
    EXPECT_TRUE(Choose(2499)) << "a place past the list's end is answered and does nothing";
    EXPECT_TRUE(Choose(2000));
    EXPECT_NEAR(DocumentPlace()->GetElevation(), 8.0 * radius, 1.0);
    EXPECT_FALSE(Choose(1000));
    EXPECT_FALSE(Choose(1007));
    EXPECT_FALSE(Choose(3000));
}

} // namespace
