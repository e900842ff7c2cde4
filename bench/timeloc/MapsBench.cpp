// The location dialog's costs over the built body data and maps: one frame of a 512 x 256 map of
// the Earth with its outline, its terminator (128 points, one per 4 pixels) and the day side's
// wash, drawn through the drawing port as the dialog draws it (at most 5 ms); a view point turned
// into a longitude and latitude and back (at least 10 million pairs a second); the dialog's panel
// rebuilt from a place on the surface (2020) to a point in space (2030) and back (at most 10 ms);
// and the body menus built over the body database (at most 5 ms).
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/ClassRegistration.h"
#include "bodies/catalogue/BodyImageSets.h"
#include "cmake/TestPaths.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "astro/ClassRegistration.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "render/ClassRegistration.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLH.h"
#include "timeloc/location/LocationMapClasses.h"
#include "timeloc/location/TLocationMapView.h"
#include "timeloc/locdialog/BodyMenus.h"
#include "timeloc/locdialog/LocationDialogClasses.h"
#include "timeloc/locdialog/TLocationDialog.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A location map outside a dialog, shading the day side for the world's situation.
class BenchMap : public TLocationMapView {
public:
    BenchMap(LWindow* window, int16_t width, int16_t height) : TLocationMapView(nullptr)
    {
        PaneSettings settings;
        settings.paneID = kClassID;
        settings.width = width;
        settings.height = height;
        settings.visible = true;
        settings.enabled = true;
        InitFromSettings(settings);
        PutInside(window);
        OnSuperShown();
    }
    TSituation* shown = nullptr;

protected:
    TSituation* GetShownSituation() const override { return shown; }
};

struct MapsWorld {
    MapsWorld()
    {
        if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0)
            return;
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        RegisterFrameworkControlClasses();
        RegisterAstroClasses();
        RegisterBodiesClasses();
        RegisterLocationDialogClasses();
        RegisterRenderClasses();
        RegisterLocationMapClasses();
        MainWindow = CreateMainWindow();
        handlers.AddHandler(new TStandInLH(1000, 1000, "Background"));
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        planets = new TPlanetLH();
        handlers.AddHandler(planets);
        planets->InitDefaults();
        FSSpec spec{};
        const std::string path = TestProgramPath("/Data/Planets.ncd");
        if (!std::filesystem::exists(path) || PathToFSSpecAllowMissing(path.c_str(), spec) != 0)
            return;
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFork(fsRdPerm);
        planets->AddDataFile(std::move(file));
        if (!planets->FinishLoading())
            return;
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(4);
        SetDefaultPlanetLocation(&home);
        LoadBodyImageSetsFrom(LStr255(TestProgramPath("/Data/Planets")));
        BuildBodyMenus();
        situation = std::make_unique<TSituation>(nullptr, true);
        ready = dynamic_cast<TPlanetLocation*>(situation->GetLocation()) != nullptr;
    }
    static MapsWorld& Get()
    {
        static MapsWorld world;
        return world;
    }
    TLHList handlers;
    TPlanetLH* planets = nullptr; // owned by the list
    std::unique_ptr<TSituation> situation;
    bool ready = false;
};

void BM_MapFrame512(benchmark::State& state)
{
    MapsWorld& world = MapsWorld::Get();
    if (!world.ready) {
        state.SkipWithError("the built body data or resources are missing");
        return;
    }
    std::unique_ptr<LWindow> window(LWindow::CreateFromResource(2980, nullptr));
    window->SetContentBounds(TRect16{20, 20, 296, 552});
    window->Show();
    auto* map = new BenchMap(window.get(), 512, 256);
    map->SetLocation(world.situation->GetLocation());
    map->shown = world.situation.get();
    map->Draw(nullptr); // the first frame loads the map
    if (!map->GetTexture().IsLoaded()) {
        state.SkipWithError("the body maps are missing");
        return;
    }
    for (auto _ : state)
        map->Draw(nullptr);
    map->SetLocation(nullptr);
}
BENCHMARK(BM_MapFrame512)->Unit(benchmark::kMillisecond);

void BM_MapPointPairs(benchmark::State& state)
{
    MapsWorld& world = MapsWorld::Get();
    if (!world.ready) {
        state.SkipWithError("the built body data or resources are missing");
        return;
    }
    std::unique_ptr<LWindow> window(LWindow::CreateFromResource(2980, nullptr));
    auto* map = new BenchMap(window.get(), 512, 256);
    map->ZoomBy(2.5, 0.4f, 0.6f);
    TPolar place(10.0 * kDegree, 50.0 * kDegree, 1.0);
    FPoint point{};
    for (auto _ : state) {
        map->LonLatToViewPoint(place, point);
        point.h += 0.25f;
        map->ViewPointToLonLat(point, place);
        benchmark::DoNotOptimize(place);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapPointPairs);

void BM_PanelSurfaceToSpaceAndBack(benchmark::State& state)
{
    MapsWorld& world = MapsWorld::Get();
    if (!world.ready) {
        state.SkipWithError("the built body data or resources are missing");
        return;
    }
    LWindow* window = LWindow::CreateFromResource(2000, nullptr);
    auto* dialog = dynamic_cast<TLocationDialog*>(window);
    if (dialog == nullptr || AdoptLocationDialog(dialog, world.situation.get()) == nullptr) {
        delete window;
        state.SkipWithError("no location dialog");
        return;
    }
    dialog->Show();
    for (auto _ : state) {
        dialog->SetLocationKind(6); // a point in space: panel 2030
        dialog->SetLocationKind(1); // back on the surface: panel 2020
    }
    delete dialog;
}
BENCHMARK(BM_PanelSurfaceToSpaceAndBack)->Unit(benchmark::kMillisecond);

void BM_BuildBodyMenus(benchmark::State& state)
{
    MapsWorld& world = MapsWorld::Get();
    if (!world.ready) {
        state.SkipWithError("the built body data or resources are missing");
        return;
    }
    for (auto _ : state) {
        DisposeBodyMenus();
        BuildBodyMenus();
    }
}
BENCHMARK(BM_BuildBodyMenus)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
