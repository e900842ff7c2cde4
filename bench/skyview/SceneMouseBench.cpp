// The sky view's mouse costs in a 1024 x 768 pane at a 60-degree field: the hit test over the
// star layer holding the built bright-star file and forty layers that each offer a candidate (a
// search, and a cache hit), the collection of every object near a point, the grab solve, one grab
// poll with its frame, and the context menu filled with 300 nearby objects.
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayer.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/selection/TSpotSelection.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinMenu.h"
#include "render/projection/TProjector.h"
#include "render/texture/StarTextures.h"
#include "skyview/scene/TContextPopupHelper.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TSituation.h"
#include "skyview/trackers/GrabSolve.h"
#include "stars/catalogue/THTHeader.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/TStarLH.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"
#include "foundation/streams/LDataStream.h"
#include "cmake/TestPaths.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// A layer whose best object lies 3 pixels from any point, with a magnitude of its own.
class NearLayer : public TLayer
{
public:
    using TLayer::TLayer;
    void Draw(LayerScene*, const TRect32&, bool) override {}
    TSelection* FindSelectionNear(LayerScene* scene, float v, float h, double, bool) override
    {
        auto* render = dynamic_cast<TScene*>(scene);
        TCartesian direction;
        render->GetProjector().WindowToSky(4, FPoint{v, h + 3.0f}, direction);
        auto* spot = new TSpotSelection(TPolar(direction), 4, -1.0, -1.0);
        spot->SetHitDistance(3.0 * render->GetProjector().GetInverseScale());
        return spot;
    }
    void CollectSelectionsNear(TArray<TSelection*>& out, LayerScene* scene, float v, float h, double radius) override
    {
        for (int i = 0; i < 5; ++i)
            out.AddItem(FindSelectionNear(scene, v, h, radius, false));
    }
};

class NearLH : public TStandInLH
{
public:
    explicit NearLH(int32_t id) : TStandInLH(id, id, "Near") {}
    TLayer* MakeLayer(LayerSituation* situation) override { return new NearLayer(situation, this); }
};

// The program's star layer over the built bright-star file, drawn with the built star images, and
// forty layers beside it. Without the file there is no situation: a situation without its star
// layer ends the program.
struct World {
    TLHList handlers;
    std::vector<uint8_t> starBytes; // read by the star handler's data item
    std::unique_ptr<TSituation> situation;
    World()
    {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
        starBytes.assign(std::istreambuf_iterator<char>(in), {});
        if (starBytes.size() < 1000000u)
            return;
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        SetStarFolderForTesting(TestProgramPath("/Data/Stars")); // the built star images
        auto* stars = new TStarLH();
        LDataStream headerStream(starBytes.data(), int32_t(starBytes.size()));
        THTHeader header(headerStream);
        stars->AddDataItem(std::make_unique<THTStarsDI>(
            std::make_unique<LDataStream>(starBytes.data(), int32_t(starBytes.size())), std::string(), header));
        handlers.AddHandler(stars);
        for (int32_t i = 0; i < 40; ++i)
            handlers.AddHandler(new NearLH(20000 + i));
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        situation = std::make_unique<TSituation>(nullptr, false);
        dynamic_cast<TStarLayer*>(situation->FindLayerById(9000))->GetStarOptions().GetEnabled().SetImmediately(true);
    }
    bool IsReady() const { return situation != nullptr; }
    static World& Get()
    {
        static World* sWorld = new World;
        return *sWorld;
    }
};

// The first sky window's scene, drawn once so that its layers hold the frame's state.
struct Sky {
    LWindow* window = nullptr;
    TScene* scene = nullptr;
    explicit Sky(benchmark::State& state)
    {
        World& world = World::Get();
        if (!world.IsReady()) {
            state.SkipWithError("build the bright-star file first");
            return;
        }
        window = LWindow::CreateFromResource(2980, nullptr);
        window->ResizeContentTo(1024, 768);
        LView::SetDefaultView(window);
        PaneSettings pane;
        pane.width = 1024;
        pane.height = 768;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = -1;
        scene = new TScene(pane, ViewSettings{}, world.situation.get(), 0.3, 1.0, 1.0471975511965976, -1, true);
        LView::SetDefaultView(nullptr);
        window->Show();
        if (window->IsVisible())
            scene->OnSuperShown();
        scene->ForceRedraw();
        scene->DrawNowWithMode(2);
    }
    ~Sky() { delete window; }
    bool IsReady() const { return scene != nullptr; }
};

void BM_FindObjectAtSearch(benchmark::State& state)
{
    Sky sky(state);
    if (!sky.IsReady())
        return;
    float h = 100.0f;
    for (auto _ : state) {
        h = h > 900.0f ? 100.0f : h + 5.0f; // always beyond the cache
        std::unique_ptr<TSelection> found(sky.scene->FindObjectAt(FPoint{384.0f, h}));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindObjectAtSearch)->Unit(benchmark::kMicrosecond);

void BM_FindObjectAtCacheHit(benchmark::State& state)
{
    Sky sky(state);
    if (!sky.IsReady())
        return;
    std::unique_ptr<TSelection> first(sky.scene->FindObjectAt(FPoint{384.0f, 512.0f}));
    for (auto _ : state) {
        std::unique_ptr<TSelection> found(sky.scene->FindObjectAt(FPoint{385.0f, 513.0f}));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindObjectAtCacheHit)->Unit(benchmark::kNanosecond);

void BM_FindObjectsAt(benchmark::State& state)
{
    Sky sky(state);
    if (!sky.IsReady())
        return;
    int32_t objects = 0;
    for (auto _ : state) {
        std::unique_ptr<TSelectionList> found(sky.scene->FindObjectsAt(TPoint16{384, 512}));
        objects = found != nullptr ? found->GetCount() : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["objects"] = objects; // the forty layers' 200 and the stars near the point
}
BENCHMARK(BM_FindObjectsAt)->Unit(benchmark::kMicrosecond);

void BM_GrabSolve(benchmark::State& state)
{
    Sky sky(state);
    if (!sky.IsReady())
        return;
    TCartesian direction;
    WindowToOrientationFrame(*sky.scene, FPoint{300.0f, 400.0f}, direction);
    int16_t step = 0;
    for (auto _ : state) {
        step = int16_t((step + 7) % 200);
        GrabSolve(TPoint16{int16_t(300 + step), int16_t(400 + step)}, direction, sky.scene);
    }
}
BENCHMARK(BM_GrabSolve)->Unit(benchmark::kMicrosecond);

void BM_GrabPollWithFrame(benchmark::State& state)
{
    Sky sky(state);
    if (!sky.IsReady())
        return;
    TCartesian direction;
    WindowToOrientationFrame(*sky.scene, FPoint{300.0f, 400.0f}, direction);
    int16_t step = 0;
    for (auto _ : state) {
        step = int16_t((step + 7) % 200);
        GrabSolve(TPoint16{int16_t(300 + step), int16_t(400 + step)}, direction, sky.scene);
        sky.scene->ForceRedraw();
        sky.scene->DrawNowWithMode(2);
        glFinish();
    }
}
BENCHMARK(BM_GrabPollWithFrame)->Unit(benchmark::kMillisecond);

void BM_ContextMenuOf300Objects(benchmark::State& state)
{
    Sky sky(state);
    if (!sky.IsReady())
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto objects = std::make_unique<TSelectionList>();
        for (int i = 0; i < 300; ++i)
            objects->Append(new TSpotSelection(TPolar(0.01 * i, 0.2, 1.0), 4, -1.0, -1.0));
        TSpotSelection clicked(TPolar(0.0, 0.2, 1.0), 4, -1.0, -1.0);
        state.ResumeTiming();
        TContextPopupHelper helper(true, TPoint16{384, 512}, sky.scene, false, &clicked, objects.get());
        helper.BuildMenu(helper.GetMenu());
        benchmark::DoNotOptimize(helper.GetMenu());
    }
}
BENCHMARK(BM_ContextMenuOf300Objects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
