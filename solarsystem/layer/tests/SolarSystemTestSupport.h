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
#include "bodies/dynamic/TDynamicPlanet.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "layers/options/UOptions.h"
#include "skyview/selection/tests/TestSelection.h"
#include "solarsystem/ClassRegistration.h"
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

// A body's selection as the planet selection will be: its body's identifier and name.
class BodySelection : public TestSelection {
public:
    explicit BodySelection(TDynamicPlanet* body, double magnitude = 5.0)
        : TestSelection(NameOf(body), magnitude), identifier(body->GetIdentifier())
    {
    }
    static std::string NameOf(TDynamicPlanet* body)
    {
        LStr255 name;
        if (body->GetDescription() != nullptr)
            body->GetDescription()->GetDisplayName(name);
        return name.ToStdString();
    }
    int32_t identifier;
};

// Has the situations make a BodySelection for a body.
inline void InstallBodySelections()
{
    GetSituationServices().makeBodySelection = [](TDynamicPlanet* body) -> TSelection* {
        return new BodySelection(body);
    };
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

// The program's options manager over the world's handlers, in a private folder layout: the
// situations then write and read their layers' options (documents, undoable changes).
class StProgramOptions {
public:
    explicit StProgramOptions(StSolarSystemWorld& world)
    {
        setenv("HOME", mTree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", mTree.Path("home/.local/share").c_str(), 1);
        mTree.MakeFolder("home");
        mTree.MakeFolder("program/Data");
        mTree.MakeFolder("program/Options");
        RecordProgramFolderPath(mTree.Path("program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        located = LocateDataFolder();
        LoadFileTypeExtensions();
        RegisterSolarSystemClasses();
        manager = std::make_unique<UOptions>(world.mHandlers);
        UOptions::SetProgramOptions(manager.get());
    }
    ~StProgramOptions()
    {
        UOptions::SetProgramOptions(nullptr);
        manager.reset();
        ResetProgramFoldersForTesting();
    }
    StProgramOptions(const StProgramOptions&) = delete;
    StProgramOptions& operator=(const StProgramOptions&) = delete;

    nc_test::TempFolder mTree;
    bool located = false;
    std::unique_ptr<UOptions> manager;
};

} // namespace solarsystem_test
