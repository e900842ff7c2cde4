// The location dialog's field groups: typed longitude, latitude, elevation, name and time zone
// reach the working location; text that does not read changes nothing and stays as typed; the
// fields follow the location; the fixed-point fields move the point in both coordinate forms.

#include "timeloc/locdialog/tests/LocationDialogTestSupport.h"

#include "astro/TLocalizer.h"
#include "astro/location/TStationaryLocation.h"
#include "math/TCartesian.h"
#include "timeloc/location/LocationFieldServices.h"
#include "timeloc/location/TLDPlanetFields.h"
#include "timeloc/location/TLDStationaryFields.h"

#include <cmath>

using namespace locdialog_test;
using namespace planet_fields;

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr double kAU = 149597870660.0;

TEST(ZoneHoursTest, TypedHoursBecomeWholeSecondsWithinADay)
{
    const struct {
        double hours;
        int32_t seconds;
    } cases[] = {{5.5, 19800}, {-3.75, -13500}, {0.0, 0}, {30.0, 86400}, {-1e12, -86400}, {1e300, 86400}};
    for (const auto& c : cases)
        EXPECT_EQ(ZoneSecondsFromHours(c.hours), c.seconds) << c.hours;
}

class PlanetFieldsTest : public LocationDialogTest {
protected:
    void SetUp() override
    {
        LocationDialogTest::SetUp();
        dialog = OpenOnDocument();
        ASSERT_NE(dialog, nullptr);
        place = dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
        ASSERT_NE(place, nullptr);
    }
    LView& Fields(int32_t paneID) { return *dialog->FindPaneByID(paneID)->GetSuperView(); }
    void TypeIn(int32_t paneID, const char* text) { Type(Fields(paneID), paneID, text); }

    TLocationDialog* dialog = nullptr;
    TPlanetLocation* place = nullptr;
};

TEST_F(PlanetFieldsTest, TypedCoordinatesMoveTheWorkingLocationAndBadTextChangesNothing)
{
    place->SetName(LStr255("Somewhere"));
    TypeIn(kLatitude, "45 30 0");
    EXPECT_NEAR(place->GetLatitude(), 45.5 * kDegree, 1e-12);
    EXPECT_EQ(place->GetCustomName().Length(), 0); // a typed coordinate is no longer the named place
    TypeIn(kLongitude, "45 30 0");
    EXPECT_NEAR(place->GetLongitude(), -45.5 * kDegree, 1e-12); // a bare longitude is west
    TypeIn(kLongitude, "200 E");
    EXPECT_NEAR(place->GetLongitude(), -160.0 * kDegree, 1e-12);

    // Unreadable text, an empty field and a latitude beyond the pole change nothing and stay typed.
    for (const char* text : {"north", "", "100", "-90.5"}) {
        TypeIn(kLatitude, text);
        EXPECT_NEAR(place->GetLatitude(), 45.5 * kDegree, 1e-12) << text;
        EXPECT_EQ(Text(dialog->FindPaneByID(kLatitude)), text);
    }
    TypeIn(kLatitude, "90");
    EXPECT_NEAR(place->GetLatitude(), 90.0 * kDegree, 1e-12);
}

TEST_F(PlanetFieldsTest, ElevationNameAndTimeZoneAreTypedIntoTheLocation)
{
    dialog->SetLocationKind(3); // above the surface: the height field
    place = dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
    TypeIn(kElevation, "2000 km");
    EXPECT_NEAR(place->GetElevation(), 2.0e6, 1e-6);
    TypeIn(kElevation, "nan");
    TypeIn(kElevation, "high");
    EXPECT_NEAR(place->GetElevation(), 2.0e6, 1e-6);
    EXPECT_EQ(Text(dialog->FindPaneByID(kElevation)), "high");

    dialog->SetLocationKind(1);
    place = dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
    TypeIn(kName, "Observatory Hill");
    EXPECT_EQ(place->GetCustomName().ToStdString(), "Observatory Hill");

    // The zone tab: by hand, 5.5 hours east is 19800 s; a text that is not a number changes nothing.
    SetUseComputerTimeZone(true);
    auto* manual = dynamic_cast<LControl*>(dialog->FindPaneByID(kManualZone));
    ASSERT_NE(manual, nullptr);
    manual->SetValue(1);
    EXPECT_FALSE(UseComputerTimeZone());
    EXPECT_TRUE(dialog->FindPaneByID(kManualZonePane)->IsEnabled());
    TypeIn(kZoneHours, "5.5");
    EXPECT_EQ(place->GetTimeZoneSeconds(), 19800);
    TypeIn(kZoneHours, "-3.75");
    EXPECT_EQ(place->GetTimeZoneSeconds(), -13500);
    TypeIn(kZoneHours, "east");
    EXPECT_EQ(place->GetTimeZoneSeconds(), -13500);
    auto* daylight = dynamic_cast<LControl*>(dialog->FindPaneByID(kDaylight));
    daylight->SetValue(daylight->GetValue() == 0 ? 1 : 0);
    EXPECT_EQ(place->IsDaylightSaving(), daylight->GetValue() == 1);
    SetUseComputerTimeZone(true);
}

TEST_F(PlanetFieldsTest, TheFieldsFollowChangesMadeElsewhereButNotTheirOwn)
{
    TypeIn(kLatitude, "12.25");
    EXPECT_EQ(Text(dialog->FindPaneByID(kLatitude)), "12.25"); // the typed text stays
    place->SetLatitude(-40.0 * kDegree, false, true); // from elsewhere: the fields refill
    EXPECT_NE(Text(dialog->FindPaneByID(kLatitude)), "12.25");
    place->SetTimeZoneSeconds(-18000);
    EXPECT_EQ(Text(dialog->FindPaneByID(kZoneHours)), "-5.0");
}

// The name tab's "Add to My Places" opens the Earth's add-place window with the default type;
// Add hands the four texts and the working location to the user place list and closes it.
TEST_F(PlanetFieldsTest, TheAddPlaceWindowHandsItsTextsToTheUserPlaceList)
{
    struct Added {
        std::string country, province, city, type;
        TLocation* location = nullptr;
    };
    std::vector<Added> added;
    const auto saved = GetLocationFieldServices().addUserPlace;
    GetLocationFieldServices().addUserPlace = [&](const LString& country, const LString& province, const LString& city,
                                                  const LString& type, TLocation& location) {
        added.push_back({country.ToStdString(), province.ToStdString(), city.ToStdString(), type.ToStdString(),
                         &location});
    };
    // The tabs name their panels: the second is the name tab, with the name and the Add button.
    auto* tabs = dynamic_cast<LControl*>(dialog->FindPaneByID(location_dialog::kStyleTabs));
    ASSERT_NE(tabs, nullptr);
    tabs->SetValue(2);
    windowtest::Drain();
    ASSERT_NE(dialog->FindPaneByID(kName), nullptr);
    EXPECT_TRUE(dialog->FindPaneByID(kName)->IsVisible());
    auto* add = dynamic_cast<LControl*>(dialog->FindPaneByID(kAddPlace));
    ASSERT_NE(add, nullptr) << "the name tab has no Add button";
    EXPECT_TRUE(add->IsVisible());
    add->BroadcastValueMessage();
    windowtest::Drain();
    LWindow* window = nullptr;
    for (LWindow* w : LWindow::GetWindowList())
        if (w->FindPaneByID(kAddPlaceOK) != nullptr)
            window = w;
    ASSERT_NE(window, nullptr) << "no add-place window";
    EXPECT_EQ(Text(window->FindPaneByID(kPlaceType)), LStr255(10006, 27).ToStdString());
    Type(*window, kPlaceCity, "Hill Top");
    Type(*window, kPlaceProvince, "");
    Type(*window, kPlaceCountry, "Nowhere");
    auto* ok = dynamic_cast<LControl*>(window->FindPaneByID(kAddPlaceOK));
    ASSERT_NE(ok, nullptr);
    ok->BroadcastValueMessage();
    windowtest::Drain();
    GetLocationFieldServices().addUserPlace = saved;
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].city, "Hill Top");
    EXPECT_EQ(added[0].province, "");
    EXPECT_EQ(added[0].country, "Nowhere");
    EXPECT_EQ(added[0].type, LStr255(10006, 27).ToStdString());
    EXPECT_EQ(added[0].location, place);
    for (LWindow* w : LWindow::GetWindowList())
        EXPECT_EQ(w->FindPaneByID(kAddPlaceOK), nullptr) << "the add-place window stays open";
}

class StationaryFieldsTest : public LocationDialogTest {};

TEST_F(StationaryFieldsTest, TypedCoordinatesMoveThePointAndRefreshTheOtherForm)
{
    TLocationDialog* dialog = OpenOnDocument();
    dialog->SetLocationKind(6);
    TLocation* point = dialog->GetWorkingLocation();
    ASSERT_NE(dynamic_cast<TStationaryLocation*>(point), nullptr);
    ASSERT_EQ(point->GetPanelID(), 2030);
    LView& fields = *dialog->FindPaneByID(stationary_fields::kX)->GetSuperView();
    point->SetPosition(kFrameEcliptic, TCartesian(0.0, 0.0, 0.0));

    Type(fields, stationary_fields::kX, "1");
    TCartesian at;
    point->GetPosition(kFrameEcliptic, at);
    EXPECT_NEAR(at.x, 1.0, 1e-12);
    EXPECT_NEAR(at.y, 0.0, 1e-12);
    const std::string radius = Text(fields.FindPaneByID(stationary_fields::kRadius));
    EXPECT_NE(radius.find('1'), std::string::npos) << radius;
    EXPECT_EQ(Text(fields.FindPaneByID(stationary_fields::kX)), "1");

    Type(fields, stationary_fields::kPhi, "90");
    point->GetPosition(kFrameEcliptic, at);
    EXPECT_NEAR(at.x, 0.0, 1e-9);
    EXPECT_NEAR(at.y, 1.0, 1e-9);

    // A radius of 0 keeps the direction a tenth of a millimetre out; bad text changes nothing.
    Type(fields, stationary_fields::kRadius, "0");
    point->GetPosition(kFrameEcliptic, at);
    EXPECT_NEAR(at.Length() * kAU, 0.0001, 1e-9);
    EXPECT_GT(at.y, 0.0);
    for (const char* text : {"", "far", "inf"}) {
        Type(fields, stationary_fields::kZ, text);
        TCartesian still;
        point->GetPosition(kFrameEcliptic, still);
        EXPECT_EQ(still.z, at.z) << text;
    }
}

} // namespace
