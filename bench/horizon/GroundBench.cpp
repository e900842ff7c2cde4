// The ground and horizon under an observer on the Earth, drawn by the body's drawing in a real
// 1024 x 768 sky view on llvmpipe: the plain ground (kind 0) with the eight compass labels.
// Only DrawGroundAndHorizon is timed (ended by glFinish on both sides), inside a whole frame.
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/ClassRegistration.h"
#include "bodies/planets/BodyServices.h"
#include "cmake/TestPaths.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "guides/background/BackgroundServices.h"
#include "guides/background/TBackgroundLH.h"
#include "horizon/HorizonServices.h"
#include "horizon/ground/THorizonGround.h"
#include "horizon/options/THorizonOptions.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLH.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double kDegree = 0.017453292519943295;

// The program's background and planet handlers, one situation on the Earth at 45 degrees north.
struct World {
    TLHList handlers;
    std::unique_ptr<TSituation> situation;
    THorizonOptions* horizon = nullptr;
    bool ready = false;
    World()
    {
        if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0)
            return;
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        RegisterBodiesClasses();
        MainWindow = CreateMainWindow();
        InstallHorizonServices();
        GetBackgroundServices().shadersAllowed = [] { return false; };
        auto* background = new TBackgroundLH();
        background->InitDefaults();
        handlers.AddHandler(background);
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        auto* planets = new TPlanetLH();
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
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        GetSituationServices().makeBodySelection = nullptr;
        situation = std::make_unique<TSituation>(nullptr, true);
        auto* observer = new TPlanetLocation(kEarthID);
        situation->SetLocation(observer, false, false);
        observer->SetLatitude(45.0 * kDegree, true, true);
        observer->SetLongitude(0.0, false, true, true);
        observer->MarkForUpdate();
        horizon = FindHorizonOptions(situation.get());
        ready = horizon != nullptr;
    }
    static World& Get()
    {
        static World* sWorld = new World;
        return *sWorld;
    }
};

void BM_DrawGroundAndHorizonPlainWithLabels(benchmark::State& state)
{
    World& world = World::Get();
    if (!world.ready) {
        state.SkipWithError("no resource file or planet data file");
        return;
    }
    world.horizon->SetHorizonKind(THorizonOptions::kPlainGround);
    world.horizon->SetLabelsShown(true);
    LWindow* window = LWindow::CreateFromResource(2980, nullptr);
    window->ResizeContentTo(1024, 768);
    LView::SetDefaultView(window);
    PaneSettings pane;
    pane.width = 1024;
    pane.height = 768;
    pane.visible = true;
    pane.enabled = true;
    pane.superView = -1;
    auto* scene = new TScene(pane, ViewSettings{}, world.situation.get(), 0, 0, -1, -1, true);
    LView::SetDefaultView(nullptr);
    window->Show();
    if (window->IsVisible())
        scene->OnSuperShown();
    scene->GetProjector().SetFieldOfView(100.0 * kDegree, 75.0 * kDegree, false);
    scene->GetProjector().SetGazePolar(1, TPolar(180.0 * kDegree, 25.0 * kDegree, 1.0), false);

    // The body drawing's hook, timed around the ground alone.
    auto& hook = GetBodyServices().drawObserverGround;
    const auto original = hook;
    double seconds = 0.0;
    int calls = 0;
    hook = [&](TDynamicPlanet& body, TBodyScene& bodyScene) {
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        original(body, bodyScene);
        glFinish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++calls;
    };
    for (auto _ : state) {
        seconds = 0.0;
        calls = 0;
        scene->ForceRedraw();
        scene->DrawNow();
        glFinish();
        if (calls == 0) {
            state.SkipWithError("the frame drew no ground");
            break;
        }
        state.SetIterationTime(seconds);
    }
    hook = original;
    delete window;
}
BENCHMARK(BM_DrawGroundAndHorizonPlainWithLabels)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
