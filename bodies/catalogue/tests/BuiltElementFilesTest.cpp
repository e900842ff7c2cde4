// The load over the built data folder: the planet data file and the comet and asteroid files the
// build makes give the built-in bodies, the comets and asteroids up to their limits, each with a
// finite orbit, and Encke and Ceres where an independent two-body computation puts them.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/KeplerSolvers.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "cmake/TestPaths.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

LFileStream* Open(const std::string& path)
{
    FSSpec spec{};
    if (PathToFSSpec(path.c_str(), spec) != 0)
        return nullptr;
    auto* file = new LFileStream(spec);
    file->OpenDataFork(fsRdPerm);
    return file;
}

class BuiltElementFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseProgramResources();
        RegisterElementSetClasses();
        for (const char* name : {"/Data/Planets.ncd", "/Data/Comets.txt", "/Data/Asteroids.txt"})
            if (!std::filesystem::exists(TestProgramPath(name)))
                GTEST_SKIP() << name << " is not built";
    }
    // Loads the built files with the given limits.
    void Load(int32_t cometLimit, int32_t asteroidLimit)
    {
        database = std::make_unique<TPlanetDI>();
        database->SetReporter([this](const std::string& message) { reports.push_back(message); });
        SBodyImportSettings settings;
        settings.cometLimit = cometLimit;
        settings.asteroidLimit = asteroidLimit;
        database->SetImportSettings(settings);
        database->AddDataFile(Open(TestProgramPath("/Data/Planets.ncd")));
        for (const char* name : {"Comets.txt", "Asteroids.txt"}) {
            std::unique_ptr<LStream> file(
                Open(TestProgramPath((std::string("/Data/") + name).c_str())));
            ASSERT_TRUE(database->AcceptElementFile(LStr255(name), file)) << name;
        }
        ASSERT_TRUE(database->LoadBodies());
    }
    int32_t Count(TFamilyObject* body, int32_t kind) const
    {
        int32_t count = 0;
        auto* planet = dynamic_cast<TStaticPlanet*>(body);
        if (planet != nullptr && (kind < 0 || planet->GetKind() == kind))
            ++count;
        for (int32_t n = 1; n <= body->CountChildren(); ++n)
            count += Count(body->GetChild(n), kind);
        return count;
    }
    TStaticPlanet* Find(const char* name, int32_t kind)
    {
        LStr255 text(name);
        return database->GetRoot()->FindByNameAndKind(text, kind);
    }

    std::unique_ptr<TPlanetDI> database;
    std::vector<std::string> reports;
};

TEST_F(BuiltElementFiles, TheFactoryLimitsGiveSixHundredAndOneCometsAndSixHundredAsteroids)
{
    Load(600, 600);
    TStaticPlanet* root = database->GetRoot();
    const int32_t comets = Count(root, kBodyComet);
    const int32_t asteroids = Count(root, kBodyAsteroid);
    EXPECT_EQ(comets, 601);
    EXPECT_EQ(asteroids, 600);
    EXPECT_EQ(Count(root, -1) - comets - asteroids, 34);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(database->GetElementFile(kCometFile1), nullptr);
    EXPECT_EQ(database->GetElementFile(kAsteroidFile1), nullptr);

    // Every comet and asteroid has a finite place on a fixed date.
    for (int32_t n = 1; n <= root->CountChildren(); ++n) {
        auto* body = dynamic_cast<TStaticPlanet*>(root->GetChild(n));
        if (body->GetKind() != kBodyComet && body->GetKind() != kBodyAsteroid)
            continue;
        const TCartesian place = OrbitPositionAt(*body->GetElements(), 2460300.5);
        LStr255 name;
        body->GetName(name);
        EXPECT_TRUE(std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z))
            << name.ToStdString();
    }
    TStaticPlanet* encke = Find("Encke (2P)", kBodyComet);
    ASSERT_NE(encke, nullptr);
    ExpectPlaceNear(OrbitPositionAt(*encke->GetElements(), 2460239.5),
                    TCartesian(-0.31938349, 0.10863650, -0.00829810), 1e-7);
    ExpectPlaceNear(OrbitPositionAt(*encke->GetElements(), 2460300.5),
                    TCartesian(0.42619073, -1.20520080, -0.18208233), 1e-7);
    TStaticPlanet* ceres = Find("Ceres", kBodyAsteroid);
    ASSERT_NE(ceres, nullptr);
    ExpectPlaceNear(OrbitPositionAt(*ceres->GetElements(), 2459800.5),
                    TCartesian(-1.40397848, 2.13276041, 0.32602951), 1e-7);
    ExpectPlaceNear(OrbitPositionAt(*ceres->GetElements(), 2459900.5),
                    TCartesian(-2.14122773, 1.31392654, 0.43596759), 1e-7);
    EXPECT_EQ(Find("Pluto", kBodyAsteroid), nullptr);
}

TEST_F(BuiltElementFiles, TheOutsetLimitsGiveElevenCometsAndTenAsteroids)
{
    Load(10, 10);
    EXPECT_EQ(Count(database->GetRoot(), kBodyComet), 11);
    EXPECT_EQ(Count(database->GetRoot(), kBodyAsteroid), 10);
    EXPECT_NE(Find("Ceres", kBodyAsteroid), nullptr);
}

} // namespace
