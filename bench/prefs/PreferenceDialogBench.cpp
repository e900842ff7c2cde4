// The preferences dialog's hot paths on one core:
// - OpenPreferenceDialog: the local dialog made from its layout (4025) with a full working record
//   (the whole preference record written into a list), then every one of its panels shown once
//   with Next; target under 50 ms, so that the menu command feels instant.
// - LoadEveryBinding: one load of the test layout holding every row of the binding table (pane
//   look-ups, reads, conversions and listener ties); target under 2 ms.
// - DrawStarBrightnessSamples: the preview's 55 samples drawn into a cleared 300 x 120 memory
//   image; target at least 200 a second.

#include "app/ClassRegistration.h"
#include "app/TProgramWindows.h"
#include "app/preferences/PrefPanelBindings.h"
#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TPrefPanel.h"
#include "app/preferences/TPreferenceDialog.h"
#include "app/preferences/TStarBrightnessDisplay.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/powerplant/TMessage.h"
#include "prefs/ReadPreferences.h"
#include "prefs/TPreferences.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "stars/appearance/TStarAppearance.h"
#include "stars/layer/StarCanvas.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }

// The record the dialog's working list is written from, and the framework with the program's
// classes.
TPreferences& Record()
{
    static TPreferences record = [] {
        TPreferences prefs;
        ResetBuiltInPreferences(prefs, 10, 3, 0);
        return prefs;
    }();
    return record;
}

void SetUpDialogServices()
{
    static const bool done = [] {
        windowtest::EnsureFramework();
        RegisterClasses();
        PrefPanelServices& s = GetPrefPanelServices();
        s.preferences = [] { return &Record(); };
        s.writePreferences = [](TValueList& list) { Record().Write(list); };
        PreferenceDialogServices& d = GetPreferenceDialogServices();
        d.dialogID = [] { return int16_t(4025); };
        d.hasAdvancedFeatures = [] { return true; };
        return true;
    }();
    (void)done;
}

void BM_OpenPreferenceDialog(benchmark::State& state)
{
    SetUpDialogServices();
    for (auto _ : state) {
        TPreferenceDialog* dialog = OpenPreferenceDialog(127);
        if (dialog == nullptr) {
            state.SkipWithError("layout 4025 made no preferences dialog");
            return;
        }
        for (int panel = 2; panel <= 8; ++panel) {
            TMessage next(C("Next"), 0, nullptr);
            dialog->ListenToMessage(next);
        }
        benchmark::DoNotOptimize(dialog->GetChooser());
        delete dialog;
    }
    windowtest::Drain();
}
BENCHMARK(BM_OpenPreferenceDialog)->Unit(benchmark::kMillisecond);

void BM_LoadEveryBinding(benchmark::State& state)
{
    SetUpDialogServices();
    auto* dialog = dynamic_cast<TPreferenceDialog*>(LWindow::CreateFromResource(2094, nullptr));
    auto* panel = dialog != nullptr ? dynamic_cast<TPrefPanel*>(dialog->FindPaneByID(C("PrfP"))) : nullptr;
    if (panel == nullptr) {
        state.SkipWithError("test layout 2094 made no preference panel");
        delete dialog;
        return;
    }
    gPreferenceDialog = dialog;
    TValueList working(true, 2);
    Record().Write(working);
    for (auto _ : state)
        prefpanel::LoadBindings(*panel, working);
    gPreferenceDialog = nullptr;
    delete dialog;
    windowtest::Drain();
}
BENCHMARK(BM_LoadEveryBinding)->Unit(benchmark::kMicrosecond);

// The off-screen path of the star drawing over a memory image, as the preview's canvas draws.
class ImageCanvas : public StarCanvas {
public:
    explicit ImageCanvas(TScreenEnvironment& environment) : mEnvironment(environment) {}
    Path GetPath() const override { return Path::Offscreen; }
    bool SkyToWindow(const TCartesian&, FPoint&) override { return false; }
    double RadiansPerPixel() const override { return 0.001; }
    void PlotStar(int32_t size256, int32_t x256, int32_t y256, const TGLColour* colour) override
    {
        mEnvironment.DrawStar(size256, y256, x256, colour);
    }
    void PaintStarDisc(int32_t x, int32_t y, int32_t sizeClass, const TGLColour*) override
    {
        mEnvironment.DrawStarIcon(Point{int16_t(y), int16_t(x)}, sizeClass);
    }
    void DrawLine(const FPoint&, const FPoint&, const TGLColour&) override {}

private:
    TScreenEnvironment& mEnvironment;
};

void BM_DrawStarBrightnessSamples(benchmark::State& state)
{
    TStarAppearance appearance;
    appearance.SetDefaults();
    appearance.BuildColourTable();
    TScreenEnvironment environment;
    PixMap map;
    map.pixelFormat = kBGRAPixelFormat;
    map.pixelSize = 32;
    if (!environment.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, 120, 300}, Point{0, 0}, &map)) {
        state.SkipWithError("no 300 x 120 image");
        return;
    }
    environment.GetPixelBase();
    ImageCanvas canvas(environment);
    for (auto _ : state) {
        environment.FillBlack();
        DrawStarBrightnessSamples(canvas, appearance, 300, 6.0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawStarBrightnessSamples)->Unit(benchmark::kMicrosecond);

} // namespace
