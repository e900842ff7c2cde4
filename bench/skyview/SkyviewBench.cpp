// Targets, on one core, with 30 stub layers and 40 options objects in the default set:
// an undoable one-key change (before-list made, applied, action posted) followed by its undo at
// 1,000 pairs a second or more; WriteValues then ReadValues of a complete state with 10 selected
// objects at 100 a second or more; ApplyRefraction in the local frame on the Earth at 2 million
// a second or more; ConsiderNearbyStar offers, 90 % refused by the magnitude test, at 20 million
// a second or more, and with no search running at 200 million a second or more.

#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/TLHList.h"
#include "layers/options/TMagnitudeOptions.h"
#include "layers/options/UOptions.h"
#include "layers/tests/TestLayers.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "skyview/situation/TNearbySearch.h"
#include "skyview/situation/TSituation.h"
#include "skyview/undo/TMultiUndoer.h"
#include "skyview/selection/tests/TestSelection.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace layer_test;

namespace {

using Magnitudes = KindOptions<TMagnitudeOptions>;

constexpr FourCharCode ClassOf(std::size_t i)
{
    return FourCC("Sv00") + FourCharCode(i / 10 * 256 + i % 10);
}

template <std::size_t... I> void RegisterClasses(std::index_sequence<I...>)
{
    (Magnitudes::Register<ClassOf(I)>(), ...);
}

class Handler : public TestHandler
{
public:
    Handler(int32_t id, FourCharCode classID, const char* name, bool makesLayer)
        : TestHandler(id, id, nullptr, name), mClassID(classID), mMakesLayer(makesLayer)
    {
        auto* defaults = new Magnitudes(classID, id, 3000, name);
        auto* saved = new Magnitudes(classID, id, 3000, name);
        defaults->SetDefaults();
        saved->SetDefaults();
        SetOptionsPair(defaults, saved);
    }
    TLayer* MakeLayer(LayerSituation* situation) override
    {
        if (!mMakesLayer)
            return nullptr;
        auto* options = new Magnitudes(mClassID, mID, 3000, "");
        options->SetNameAndNumber(mID, GetDefaultOptions()->GetName());
        options->SetDefaults();
        return new TestLayer(situation, this, options, 0, false);
    }

private:
    FourCharCode mClassID;
    bool mMakesLayer;
};

// A named direction that writes its record.
using BenchSelection = TestSelection;

struct World {
    World()
    {
        const std::string root = std::filesystem::temp_directory_path() / "nc-bench-skyview";
        std::filesystem::create_directories(root + "/program/Data");
        std::filesystem::create_directories(root + "/home");
        setenv("XDG_DATA_HOME", (root + "/home").c_str(), 1);
        RecordProgramFolderPath((root + "/program/nocturo").c_str());
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        LocateDataFolder();
        for (int32_t i = 0; i < 40; ++i) {
            names.push_back("Layer" + std::to_string(i));
            const int32_t id = i == 0 ? kStarLayerID : 1000 + i;
            handlers.AddHandler(new Handler(id, ClassOf(std::size_t(i)), names.back().c_str(), i < 30));
        }
        RegisterClasses(std::make_index_sequence<40>());
        TLHList::SetProgramList(&handlers);
        TSituation::CreateDefaultOptions();
        manager = std::make_unique<UOptions>(handlers);
        UOptions::SetProgramOptions(manager.get());
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        RegisterTestSelectionClass();
        SetSmoothTransitions(false);
        situation = std::make_unique<TSituation>(nullptr, false);
    }

    std::vector<std::string> names;
    TLHList handlers;
    std::unique_ptr<UOptions> manager;
    std::unique_ptr<TSituation> situation;
};

World& TheWorld()
{
    static World* world = new World;
    return *world;
}

void BM_UndoableOneKeyChangeAndItsUndo(benchmark::State& state)
{
    World& world = TheWorld();
    TSituation& situation = *world.situation;
    bool on = true;
    for (auto _ : state) {
        auto change = std::make_unique<TValueList>(true, 2);
        change->SetCString("SituationWhiteSky", on ? "Yes" : "No");
        situation.ApplyValuesUndoableByIds(change, 11000, 49, false, false, nullptr);
        situation.GetUndoer()->DoUndo();
        on = !on;
    }
    situation.GetUndoer()->ClearActions();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UndoableOneKeyChangeAndItsUndo);

void BM_CompleteStateWrittenAndReadBack(benchmark::State& state)
{
    World& world = TheWorld();
    TSituation& situation = *world.situation;
    situation.SetSelection(nullptr);
    for (int i = 0; i < 10; ++i) {
        BenchSelection object("Object" + std::to_string(i));
        situation.AddToSelection(&object, false, true);
    }
    for (auto _ : state) {
        TValueList list;
        situation.WriteValues(list);
        situation.ReadValues(list, false);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompleteStateWrittenAndReadBack);

void BM_RefractionOnTheEarth(benchmark::State& state)
{
    World& world = TheWorld();
    TSituation& situation = *world.situation;
    double altitude = 0.0;
    for (auto _ : state) {
        TPolar position;
        position.latitude = altitude;
        situation.ApplyRefraction(1, position);
        benchmark::DoNotOptimize(position);
        altitude = altitude > 1.5 ? 0.0 : altitude + 0.001;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RefractionOnTheEarth);

TSelection* MakeStar(const void*)
{
    return new BenchSelection("star");
}

void BM_NearbyStarOffers(benchmark::State& state)
{
    TNearbySearch search;
    const double d = 1e6;
    search.Begin(TCartesian{d, 0.0, 0.0}, TCartesian{d, 0.0, 0.0}, TCartesian{}, 3);
    const TCartesian at{d / TNearbySearch::kAUPerParsec, 0.3 * d / TNearbySearch::kAUPerParsec, 0.0};
    for (int16_t m : {100, 110, 120})
        search.ConsiderStar(m, at, &MakeStar, nullptr); // the list is full: the limit is 120
    // Nine offers in ten are fainter than the limit; the tenth passes it and is tested against
    // the shell, which it misses.
    const TCartesian outside{0.0, 0.0, 0.0};
    int i = 0;
    for (auto _ : state) {
        const bool bright = ++i == 10;
        if (bright)
            i = 0;
        search.ConsiderStar(bright ? int16_t(50) : int16_t(600), outside, &MakeStar, nullptr);
    }
    benchmark::DoNotOptimize(search.GetStarLimit());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NearbyStarOffers);

void BM_NearbyStarOffersWithoutASearch(benchmark::State& state)
{
    TNearbySearch search;
    const TCartesian at{1.0, 0.0, 0.0};
    int16_t m = 0;
    for (auto _ : state) {
        search.ConsiderStar(m, at, &MakeStar, nullptr);
        m = int16_t((m + 7) & 1023);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NearbyStarOffersWithoutASearch);

} // namespace
