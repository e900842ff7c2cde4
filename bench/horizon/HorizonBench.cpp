// A smooth horizon profile's height over a sweep of azimuths, and a scenery file of 20,000
// points read into a drawer (file written once to a temporary folder).

#include "cmake/TestPaths.h"
#include "foundation/files/FileSpecs.h"
#include "horizon/scenery/T3DHorizonDrawer.h"
#include "horizon/scenery/THorizonProfile.h"
#include "platform/quicktime/MacResources.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

void SmoothProfileHeights(benchmark::State& state)
{
    THorizonProfile profile(5000.0, RGBColor{0, 17476, 0}, RGBColor{0, 4369, 0}, true);
    for (int i = 0; i < 72; ++i)
        profile.AddPoint(i * 5.0, 100.0 + 80.0 * std::sin(i * 0.7));
    profile.FinishPoints();
    double azimuth = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.GetHeightAt(azimuth));
        azimuth += 0.37;
        if (azimuth >= 360.0)
            azimuth -= 360.0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SmoothProfileHeights);

void ReadTwentyThousandPoints(benchmark::State& state)
{
    static const bool resources = OpenResourceFile(TestProgramPath("/Win32Data.qtr")) == 0;
    if (!resources) {
        state.SkipWithError("no resource file");
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("nc-horizon-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Big.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "FarHorizon : 0, 17476, 0 : 0, 4369, 0 : \r\n";
        for (int profile = 0; profile < 20; ++profile) {
            out << "Profile : 0, 13107, 0 : 0, 3276, 0 : " << 1000 + profile * 500 << " : Smooth\r\n";
            for (int point = 0; point < 1000; ++point)
                out << "Point : " << point * 0.36 << ", " << (point * 37) % 400 << "\r\n";
        }
    }
    FSSpec spec{};
    PathToFSSpecAllowMissing(file.c_str(), spec);
    for (auto _ : state) {
        T3DHorizonDrawer drawer(&spec);
        benchmark::DoNotOptimize(drawer.GetElements().size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(ReadTwentyThousandPoints)->Unit(benchmark::kMillisecond);

} // namespace
