// A new space document (with or without its view file): the observer goes into a spaceship
// H x 10 km above its place on a body, or the ship stays at its own default place.

#include "app/documents/tests/DocumentTestSupport.h"

#include "astro/TLocalizer.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TStationaryLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "math/TCartesian.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace document_test;

namespace {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kEarthRadiusAU = 6378140.0 / kMetresPerAU;
constexpr double kFiftyKilometresAU = 3.342293562027895e-07;

class FakeShip : public TStationaryLocation {
public:
    FakeShip() { mKind = kLocationKindSpaceship; }
    FakeShip(const FakeShip& other) : TStationaryLocation(other) { mKind = kLocationKindSpaceship; }
    TLocation* Clone() const override { return new FakeShip(*this); }
};

double Distance(const TCartesian& a, const TCartesian& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

class DocumentSpaceStart : public ::testing::Test {
protected:
    DocumentSpaceStart() : document(nullptr) {}
    void SetUp() override
    {
        GetSituationServices().makeSpaceshipLocation = [this](const TCartesian&, const TMatrix&) -> TLocation* {
            ++shipsMade;
            return new FakeShip;
        };
        auto& services = GetDocumentServices();
        services.runSpaceship = [this](TLocation& ship, double interval) {
            runShip = &ship;
            runInterval = interval;
        };
        services.setBodySizeSwitch = [this](bool on) { bodySize = on; };
    }
    void TearDown() override
    {
        GetSituationServices().makeSpaceshipLocation = nullptr;
    }
    // The document's observer on a body of the radius at the elevation.
    void PutOnBody(double radiusAU, double elevation)
    {
        TSituation& situation = document.GetSituation();
        if (!earth) { // the bodies are made once: the situation's dynamic bodies refer to them
            sun = std::make_unique<TStaticPlanet>(kSunID, 0);
            earth = std::make_unique<TStaticPlanet>(kEarthID, kSunID);
            TBodySituation& bodies = situation.GetBodySituation();
            auto* root = new TDynamicPlanet(sun.get(), kSunID, 0, &bodies);
            (new TDynamicPlanet(earth.get(), kEarthID, kSunID, &bodies))->SetParent(root);
            situation.SetRootBody(root);
        }
        earth->SetRadius(radiusAU);
        auto* ground = new TPlanetLocation(kEarthID);
        situation.SetLocation(ground, false, false);
        ground->SetElevation(elevation, false);
    }

    // Where a fresh ship put into the document's situation is (it replaces the location).
    TCartesian DefaultShipPlace()
    {
        document.GetSituation().SetLocation(new FakeShip, false, false);
        TCartesian home;
        document.GetSituation().GetLocation()->GetPosition(kFrameOfDate, home);
        return home;
    }

    StDocumentWorld world;
    std::unique_ptr<TStaticPlanet> sun; // outlive the document's bodies
    std::unique_ptr<TStaticPlanet> earth;
    TNocturoDoc document;
    int shipsMade = 0;
    TLocation* runShip = nullptr;
    double runInterval = 0;
    bool bodySize = true;
};

TEST_F(DocumentSpaceStart, TheShipStartsHTimesTenKilometresAboveAPlaceNearTheGround)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double height;    // the height setting H (NaN: none installed)
        double radiusAU;  // of the body
        double elevation; // of the observer, metres
        double expectedKilometres; // above the surface point; 0: the ship's default place
    } cases[] = {
        {nan, kEarthRadiusAU, 0, 2500},          {250, kEarthRadiusAU, 99.9, 2500},
        {100, kEarthRadiusAU, 0, 1000},          {-5, kEarthRadiusAU, 0, 2500},
        {250, kEarthRadiusAU, 100, 0},           {250, kFiftyKilometresAU, 0, 0},
        {250, kFiftyKilometresAU * 1.01, 0, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " " << c.radiusAU << " " << c.elevation);
        PutOnBody(c.radiusAU, c.elevation);
        auto& services = GetDocumentServices();
        services.spaceshipHeightSetting = nullptr;
        if (!std::isnan(c.height))
            services.spaceshipHeightSetting = [&c] { return c.height; };
        TCartesian surface;
        document.GetSituation().GetLocation()->GetPosition(kFrameOfDate, surface);

        document.StartInSpaceship();
        TLocation* ship = document.GetSituation().GetLocation();
        ASSERT_EQ(kLocationKindSpaceship, ship->GetKind());
        TCartesian at;
        ship->GetPosition(kFrameOfDate, at);
        if (c.expectedKilometres > 0) {
            EXPECT_NEAR(c.expectedKilometres * 1000.0, Distance(at, surface) * kMetresPerAU, 1.0);
        } else {
            EXPECT_NEAR(0.0, Distance(at, DefaultShipPlace()), 1e-15);
        }
        EXPECT_EQ(ship, runShip);
        EXPECT_DOUBLE_EQ(0.03333333333333333, runInterval);
        EXPECT_FALSE(bodySize);
    }
}

TEST_F(DocumentSpaceStart, AnObserverOffABodyKeepsTheShipsPlaceAndNoShipChangesNothing)
{
    auto* point = new TStationaryLocation;
    document.GetSituation().SetLocation(point, false, false);
    document.StartInSpaceship();
    EXPECT_EQ(1, shipsMade);
    TCartesian at;
    document.GetSituation().GetLocation()->GetPosition(kFrameOfDate, at);
    EXPECT_NEAR(0.0, Distance(at, DefaultShipPlace()), 1e-15);

    GetSituationServices().makeSpaceshipLocation = nullptr;
    auto* again = new TStationaryLocation;
    document.GetSituation().SetLocation(again, false, false);
    bodySize = true;
    document.StartInSpaceship();
    EXPECT_EQ(static_cast<TLocation*>(again), document.GetSituation().GetLocation());
    EXPECT_TRUE(bodySize);
}

} // namespace

namespace {

// With its view file too: the file sets up the view, and the ship is made after it.
TEST_F(DocumentSpaceStart, ANewDocumentStartsInTheShipOnlyAsASpaceDocument)
{
    int allSkyDefaults = 0;
    auto& services = GetDocumentServices();
    services.applyAllSkyDefaults = [&](TSituation& situation) {
        EXPECT_EQ(&document.GetSituation(), &situation);
        ++allSkyDefaults;
    };
    nc_test::TempFolder files;
    files.Write("Space View.NCF", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
                                  "<Value key=\"FieldOfView\" value=\"90\">\r\n</NocturoValues>\r\n");
    struct Case {
        bool space;
        bool viewFile;
        int ships;
    } cases[] = {{false, false, 0}, {true, false, 1}, {true, true, 1}};
    for (const Case& c : cases) {
        shipsMade = 0;
        runShip = nullptr;
        services.findSpaceViewFile = [&](FSSpec& outFile) {
            outFile = files.Spec("Space View.NCF");
            return c.viewFile;
        };
        document.GetSituation().SetLocation(new TPlanetLocation(kEarthID), false, false);
        document.FillFromDefaultView(c.space);
        EXPECT_EQ(c.ships, shipsMade) << c.space << c.viewFile;
        EXPECT_EQ(c.ships != 0, runShip != nullptr) << c.space << c.viewFile;
        EXPECT_FALSE(document.IsModified());
    }
    services.findSpaceViewFile = nullptr;
    EXPECT_EQ(3, allSkyDefaults);
}

} // namespace
