// Trajectory bodies: the trajectory file's keys and data lines, the table sorted and thinned, the
// lifetime, the scan of the trajectory folder, and trajectory bodies kept out of the user file.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticUserPlanet.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kKmToAU = 6.68458712405579e-09;

std::string Name(const TStaticPlanet* body)
{
    LStr255 name;
    body->GetName(name);
    return name.ToStdString();
}

class TrajectoryBodies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseProgramResources();
        RegisterElementSetClasses();
        top = fs::path(::testing::TempDir()) /
              ("nocturo-trajectories-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        folder = top / "Trajectories";
        fs::remove_all(top);
        fs::create_directories(folder);
        sun = std::make_unique<TStaticPlanet>(1, 0);
        sun->SetName(LStr255("Sun").ConstTextPtr());
        TStaticPlanet::SetCatalogueRoot(sun.get());
    }
    void TearDown() override
    {
        TStaticPlanet::SetCatalogueRoot(nullptr);
        fs::remove_all(top);
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::unique_ptr<TStaticXYZPlanet> Read(const std::string& text)
    {
        return std::make_unique<TStaticXYZPlanet>(Write("Probe.xyz", text).c_str(),
                                                  LStr255("Probe"));
    }

    fs::path top;
    fs::path folder;
    std::unique_ptr<TStaticPlanet> sun;
};

TEST_F(TrajectoryBodies, AFileGivesItsKeysAndItsPointsInTime)
{
    const std::unique_ptr<TStaticXYZPlanet> probe = Read("# a comment line 2451546.0 1 2 3\n"
                                                         "JD X Y Z\n"
                                                         "lifetime=infinite   \n"
                                                         "radius=1000\n"
                                                         "preLaunchPlanet=Earth\n"
                                                         "preLaunchCoords=28.5, -80.6\n"
                                                         "postOrbitPlanet=Mars\n"
                                                         "postOrbitCoords=-4.5\n"
                                                         "2451547.0 200 300 400\n"
                                                         "2451545.0\t100\t0\t-100 # at J2000.0\n"
                                                         "2451546.0, 150, 150, 150, 99\n"
                                                         "2451546.0 999 999 999\n"
                                                         "2451548.0 1 2\n"
                                                         "2451549.0,1,2,3\n");
    EXPECT_EQ(Name(probe.get()), "Probe");
    EXPECT_EQ(probe->GetKind(), kBodySpacecraft);
    EXPECT_EQ(probe->GetParentIdentifier(), kSunIdentifier);
    EXPECT_GT(probe->GetIdentifier(), 38);
    EXPECT_TRUE(probe->IsListed());
    EXPECT_FALSE(probe->IsDeleted());
    EXPECT_EQ(probe->GetAbsoluteMagnitude(), 2650);
    EXPECT_EQ(probe->GetOppositionMagnitude(), 26);
    EXPECT_DOUBLE_EQ(probe->GetRadius(), 6.684587124055793e-9);
    EXPECT_DOUBLE_EQ(probe->GetSystemRadius(), probe->GetRadius());
    const SBodyImportSettings defaults;
    EXPECT_EQ(probe->GetColour(), defaults.spacecraftColours.body);
    EXPECT_EQ(probe->GetDisplayColour(), defaults.spacecraftColours.orbit);
    EXPECT_EQ(probe->GetSecondColour(), defaults.spacecraftColours.printOrbit);

    EXPECT_TRUE(probe->EndsWithTable());
    EXPECT_EQ(probe->GetPreLaunchBody(), "Earth");
    EXPECT_EQ(probe->GetPostOrbitBody(), "Mars");
    EXPECT_NEAR(probe->GetPreLaunchSite().latitude, 28.5 * 0.017453292519943295, 1e-15);
    EXPECT_NEAR(probe->GetPreLaunchSite().longitude, -80.6 * 0.017453292519943295, 1e-15);
    EXPECT_NEAR(probe->GetPostOrbitSite().latitude, -4.5 * 0.017453292519943295, 1e-15);
    EXPECT_EQ(probe->GetPostOrbitSite().longitude, 0.0); // one number: latitude only

    // Sorted by time, the repeated time's first point kept, headings and short lines left out.
    const std::vector<TTrajectoryPoint>& points = probe->GetPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].time, 0.0);
    EXPECT_DOUBLE_EQ(points[0].x, 100 * kKmToAU);
    EXPECT_DOUBLE_EQ(points[0].z, -100 * kKmToAU);
    EXPECT_DOUBLE_EQ(points[1].time, 1.0 / 36525.0);
    EXPECT_DOUBLE_EQ(points[1].y, 150 * kKmToAU);
    EXPECT_DOUBLE_EQ(points[2].time, 2.0 / 36525.0);
    EXPECT_EQ(probe->GetLifetimeStart(), 0.0);
    EXPECT_DOUBLE_EQ(probe->GetLifetimeEnd(), 2.0 / 36525.0);
    EXPECT_TRUE(probe->IsAlive(0.0));
    EXPECT_TRUE(probe->IsAlive(2.0 / 36525.0));
    EXPECT_FALSE(probe->IsAlive(-1e-12));
    EXPECT_FALSE(probe->IsAlive(2.0 / 36525.0 + 1e-12));
    EXPECT_FALSE(probe->IsAlive(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(TrajectoryBodies, KeyValuesAndDoubtfulLines)
{
    struct Case
    {
        std::string text;
        bool endsWithTable;
        double radius;
        size_t points;
    };
    const Case cases[] = {
        {"lifetime= infinite\n", false, 3.342293562027897e-11, 0},
        {"lifetime=infinite\nlifetime=finite\n", false, 3.342293562027897e-11, 0},
        {"radius=-5\n", false, 3.342293562027897e-11, 0},
        {"radius=nan\n", false, 3.342293562027897e-11, 0},
        {"radius=inf\n", false, 3.342293562027897e-11, 0},
        {"radius=0\n", false, 3.342293562027897e-11, 0},
        // A line of more than 119 characters is read in pieces: the second one is a data line.
        {std::string(119, '-') + "2451545.5 1 2 3\n", false, 3.342293562027897e-11, 1},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TStaticXYZPlanet> probe = Read(c.text);
        EXPECT_EQ(probe->EndsWithTable(), c.endsWithTable) << c.text;
        EXPECT_DOUBLE_EQ(probe->GetRadius(), c.radius) << c.text;
        EXPECT_EQ(probe->GetPoints().size(), c.points) << c.text;
    }
    std::string value;
    EXPECT_TRUE(TStaticXYZPlanet::GetKeyValue("a radius=12 \t\r\n", "radius=", value));
    EXPECT_EQ(value, "12");
    EXPECT_FALSE(TStaticXYZPlanet::GetKeyValue("nothing", "radius=", value));
    EXPECT_FALSE(TStaticXYZPlanet::GetKeyValue(nullptr, "radius=", value));
    TPolar site(0.5, 0.25, 1.0);
    TStaticXYZPlanet::ParseSite("", site);
    TStaticXYZPlanet::ParseSite("nan, inf", site);
    EXPECT_EQ(site.longitude, 0.5);
    EXPECT_EQ(site.latitude, 0.25);

    // No file: no points, lifetime [0, 0].
    TStaticXYZPlanet none((folder / "missing.xyz").string().c_str(), LStr255("Missing"));
    EXPECT_TRUE(none.GetPoints().empty());
    EXPECT_TRUE(none.IsAlive(0.0));
    EXPECT_FALSE(none.IsAlive(1e-9));
}

TEST_F(TrajectoryBodies, IdentifiersAreUniqueEvenWithinOneTick)
{
    const TStaticUserPlanet::TickSource previous =
        TStaticUserPlanet::SetTickSource([]() -> uint32_t { return 1000; });
    TStaticXYZPlanet* first = new TStaticXYZPlanet(nullptr, LStr255("One"));
    first->SetParent(sun.get());
    TStaticXYZPlanet second(nullptr, LStr255("Two"));
    EXPECT_NE(first->GetIdentifier(), second.GetIdentifier());
    TStaticUserPlanet::SetTickSource(previous);
}

TEST_F(TrajectoryBodies, TheScanMakesOneBodyForEveryNewTrajectoryFile)
{
    auto* cassini = new TStaticPlanet(60, 1);
    cassini->SetKind(kBodySpacecraft);
    cassini->SetName(LStr255("Cassini").ConstTextPtr());
    cassini->SetParent(sun.get());
    auto* huygens = new TStaticPlanet(61, 1);
    huygens->SetKind(kBodyAsteroid);
    huygens->SetName(LStr255("Huygens").ConstTextPtr());
    huygens->SetParent(sun.get());
    for (const char* name : {"Probe.xyz", "PROBE.XYZ", "probexyz", "Probe.xyz.txt", "Cassini.xyz",
                             "Huygens.xyz", "Mars Probe.XYZ", "Probe.bxyz"})
        Write(name, "2451545.0 1 2 3\n");
    fs::create_directories(folder / "Folder.xyz");

    TPlanetDI database;
    std::string path = folder.string() + "/";
    database.ScanTrajectoryFolder(sun.get(), LStr255(path.c_str()));
    std::vector<std::string> names;
    for (int32_t n = 1; n <= sun->CountChildren(); ++n)
        names.push_back(Name(dynamic_cast<TStaticPlanet*>(sun->GetChild(n))));
    EXPECT_EQ(names, (std::vector<std::string>{"Cassini", "Huygens", "Huygens", "Mars Probe",
                                               "PROBE", "Probe", "Probe", "probexyz"}));
    for (int32_t n = 3; n <= sun->CountChildren(); ++n) {
        auto* body = dynamic_cast<TStaticXYZPlanet*>(sun->GetChild(n));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetPoints().size(), 1u);
    }

    // A changed trajectory body is never written: its file is its source.
    auto* probe = dynamic_cast<TStaticXYZPlanet*>(sun->GetChild(6));
    probe->SetEditedUnsaved(true);
    database.SaveBody(*probe);
    EXPECT_FALSE(probe->IsEditedUnsaved());

    // A folder that is not there, and no root: nothing.
    const int32_t before = sun->CountChildren();
    database.ScanTrajectoryFolder(sun.get(), LStr255((folder.string() + "/none/").c_str()));
    database.ScanTrajectoryFolder(nullptr, LStr255(path.c_str()));
    EXPECT_EQ(sun->CountChildren(), before);
}

} // namespace
