#pragma once
// Shared by the solar-system tests: the program's resources, a handler list whose solar-system
// handler has read the planet data file built beside the program (stars and background as
// stand-ins), and a home location on the Earth.

#include "astro/location/HomeLocation.h"
#include "cmake/TestPaths.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/ClassRegistration.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/tests/LayerFakes.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLH.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace solarsystem_test {

// The planet data file built beside the program.
inline std::string BuiltPlanetFilePath()
{
    return TestProgramPath("/Data/Planets.ncd");
}

// The built planet data file, open for reading (null when it has not been built).
inline std::unique_ptr<LFileStream> OpenBuiltPlanetFile()
{
    FSSpec spec{};
    const std::string path = BuiltPlanetFilePath();
    if (!std::filesystem::exists(path) || PathToFSSpecAllowMissing(path.c_str(), spec) != 0)
        return nullptr;
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFork(fsRdPerm);
    return file;
}

inline void RegisterBodyClassesOnce()
{
    static const bool registered = [] {
        RegisterBodiesClasses();
        return true;
    }();
    (void)registered;
}

// The handler list of the program with its solar-system handler loaded, for one test.
class StSolarSystemWorld {
public:
    explicit StSolarSystemWorld(bool withCatalogue = true)
    {
        RegisterBodyClassesOnce();
        mHandlers.AddHandler(new TStandInLH(1000, 1000, "Background"));
        mHandlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        planets = new TPlanetLH();
        mHandlers.AddHandler(planets);
        if (withCatalogue) {
            if (std::unique_ptr<LFileStream> file = OpenBuiltPlanetFile())
                planets->AddDataFile(std::move(file));
            loaded = planets->FinishLoading();
        }
        TLHList::SetProgramList(&mHandlers);
        TPlanetLocation home(4);
        SetDefaultPlanetLocation(&home);
        GetSituationServices() = SituationServices();
    }
    ~StSolarSystemWorld()
    {
        TSituation::DeleteDefault();
        TSituation::ClearRecentLocations();
        GetSituationServices() = SituationServices();
        TLHList::SetProgramList(nullptr);
    }
    StSolarSystemWorld(const StSolarSystemWorld&) = delete;
    StSolarSystemWorld& operator=(const StSolarSystemWorld&) = delete;

    layer_test::StProgramResources resources;
    TLHList mHandlers;
    TPlanetLH* planets = nullptr; // owned by the list
    bool loaded = false;
};

} // namespace solarsystem_test
