// The Hertzsprung-Russell diagram of 70,000 made-up stars (a fixed sequence of colours,
// magnitudes and parallaxes) drawn into its 400 x 300 off-screen image with the default settings:
// axes, labels, grid and absolute magnitudes. Target: at most 15 ms.

#include "stars/hr/THRDiagram.h"
#include "stars/hr/THRDiagramSettings.h"

#include "layers/scene/DrawnObjectHooks.h"
#include "platform/quicktime/MacResources.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void DrawSeventyThousandPoints(benchmark::State& state)
{
    OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    THRDiagramSettings settings;
    settings.SetDefaults();
    THRDiagram diagram(settings);
    diagram.BeginCollection();
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return int32_t((seed >> 8) % range);
    };
    for (int i = 0; i < 70000; ++i) {
        SDrawnObjectRecord star;
        star.direction[0] = 1.0;
        star.catalogueCode = kBrightStarCatalogueCode;
        star.magnitudeHundredths = 100 + next(1000);
        star.colourIndexThousandths = -300 + next(2300);
        star.parallaxUnits = 20 + next(4000);
        star.hasParallax = true;
        diagram.AddStar(star);
    }
    TScreenEnvironment image;
    const TRect16 frame{0, 0, 300, 400};
    if (!image.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, 300, 400}, Point{0, 0}, nullptr)) {
        state.SkipWithError("no off-screen image");
        return;
    }
    for (auto _ : state) {
        image.BeginDraw();
        benchmark::DoNotOptimize(diagram.Render(image, frame));
        image.EndDraw();
    }
    state.counters["points"] = double(diagram.GetPoints().size());
}
BENCHMARK(DrawSeventyThousandPoints)->Unit(benchmark::kMillisecond);

} // namespace
