// Speed of the element files and trajectory bodies on one core. Targets: the three default
// imports (600 comets, 600 asteroids and 600 satellites from files of those sizes) into the
// catalogue together in at most 40 ms; a 10,000-point trajectory file read in at most 10 ms;
// InterpolatePosition at slowly moving times (the bracket reused) at least 20 million per second
// and at random times (binary search) at least 5 million per second; the element-file converter
// over both kstars-data sources in at most 2 s.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/dynamic/TDynamicXYZPlanet.h"
#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "cmake/TestPaths.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacResources.h"
#include "tools/elementbuild/ElementBuild.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::string CometFile(int count)
{
    std::string text;
    char line[200];
    for (int n = 0; n < count; ++n) {
        std::snprintf(line, sizeof line,
                      "     %-28s %5.1f         %9.7f %11.8f %11.6f %9.5f %9.5f %14.6f %11.1f "
                      "%6.2f %-13s %-14s\r\n",
                      ("Comet " + std::to_string(n)).c_str(), 10.0 + n % 7, 0.5 + 0.0004 * n,
                      0.5 + 0.003 * n, 0.5 * n, 0.3 * n, 0.2 * n, 2460000.5 + n, 2459815.5, 10.0,
                      ("C" + std::to_string(n)).c_str(), "MPC");
        text += line;
    }
    return text;
}

std::string AsteroidFile(int count)
{
    std::string text;
    for (int n = 0; n < count; ++n) {
        std::string record(266, ' ');
        char field[32];
        std::snprintf(field, sizeof field, "%6d", n + 1);
        record.replace(0, 6, field);
        const std::string name = "Asteroid " + std::to_string(n);
        record.replace(7, name.size(), name);
        record.replace(41, 6, " 10.50");
        record.replace(106, 8, "20220809");
        std::snprintf(field, sizeof field, "%10.6f", 0.5 * n);
        record.replace(115, 10, field);
        record.replace(126, 10, " 73.531625");
        record.replace(137, 10, " 80.266436");
        record.replace(148, 9, " 10.58680");
        record.replace(158, 10, "0.07863576");
        std::snprintf(field, sizeof field, "%12.7f", 2.0 + 0.001 * n);
        record.replace(169, 12, field);
        text += record + "\n";
    }
    return text;
}

std::string SatelliteFile(int count)
{
    std::string text;
    for (int n = 0; n < count; ++n)
        text += "Satellite " + std::to_string(n) +
                "\r\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
                "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\r\n";
    return text;
}

std::unique_ptr<LStream> Stream(const std::string& text)
{
    auto stream = std::make_unique<LHandleStream>();
    stream->WriteBlock(text.data(), int32_t(text.size()));
    return stream;
}

void BM_DefaultImports(benchmark::State& state)
{
    OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    RegisterElementSetClasses();
    const std::string comets = CometFile(600);
    const std::string asteroids = AsteroidFile(600);
    const std::string satellites = SatelliteFile(600);
    for (auto _ : state) {
        state.PauseTiming();
        auto sun = std::make_unique<TStaticPlanet>(1, 0);
        sun->SetMass(1.0);
        auto* earth = new TStaticPlanet(4, 1);
        earth->SetMass(3.0030358117424573e-06);
        earth->SetRadius(4.26352e-05);
        earth->SetParent(sun.get());
        TPlanetDI database;
        std::unique_ptr<LStream> cometFile = Stream(comets);
        std::unique_ptr<LStream> asteroidFile = Stream(asteroids);
        std::unique_ptr<LStream> satelliteFile = Stream(satellites);
        state.ResumeTiming();
        database.ImportCometElements(sun.get(), cometFile);
        database.ReadTwoLineElementFile(earth, satelliteFile);
        database.ImportAsteroidElements(sun.get(), asteroidFile);
        benchmark::DoNotOptimize(sun->CountChildren());
        state.PauseTiming();
        sun.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DefaultImports)->Unit(benchmark::kMillisecond);

void BM_TrajectoryFile(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("nocturo-bench-" + std::to_string(std::random_device()()) + ".xyz"))
                                 .string();
    {
        std::ofstream out(path);
        out << "# a test trajectory\nradius=2\n";
        char line[128];
        for (int n = 0; n < 10000; ++n) {
            std::snprintf(line, sizeof line, "%.6f %.3f %.3f %.3f\n", 2451545.0 + 0.1 * n,
                          1.5e8 + 100.0 * n, 2.0e7 - 50.0 * n, 1.0e6 + 10.0 * n);
            out << line;
        }
    }
    for (auto _ : state) {
        TStaticXYZPlanet body(path.c_str(), LStr255("Bench"));
        benchmark::DoNotOptimize(body.GetPoints().size());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_TrajectoryFile)->Unit(benchmark::kMillisecond);

std::unique_ptr<TStaticXYZPlanet> Table()
{
    std::vector<TTrajectoryPoint> points(10000);
    for (size_t n = 0; n < points.size(); ++n)
        points[n] = {0.001 * double(n), 1.0 + 0.001 * double(n), 0.5, 0.1};
    auto table = std::make_unique<TStaticXYZPlanet>(nullptr, LStr255("Bench"));
    table->SetPoints(std::move(points));
    return table;
}

void BM_InterpolateSlowly(benchmark::State& state)
{
    const std::unique_ptr<TStaticXYZPlanet> table = Table();
    TDynamicXYZPlanet body(table.get(), table->GetIdentifier(), 1, nullptr);
    TCartesian out;
    double t = 0.0;
    for (auto _ : state) {
        t += 1e-6;
        if (t > 9.99)
            t = 0.0;
        benchmark::DoNotOptimize(body.InterpolatePosition(out, t).x);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterpolateSlowly);

void BM_InterpolateAtRandom(benchmark::State& state)
{
    const std::unique_ptr<TStaticXYZPlanet> table = Table();
    TDynamicXYZPlanet body(table.get(), table->GetIdentifier(), 1, nullptr);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> time(0.0, 9.99);
    std::vector<double> times(4096);
    for (double& t : times)
        t = time(random);
    TCartesian out;
    size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(body.InterpolatePosition(out, times[index]).x);
        index = (index + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterpolateAtRandom);

void BM_Converter(benchmark::State& state)
{
    const char* comets = "/usr/share/kstars/cometels.json.gz";
    const char* asteroids = "/usr/share/kstars/asteroids.dat";
    if (!std::filesystem::exists(comets) || !std::filesystem::exists(asteroids)) {
        state.SkipWithError("kstars-data is not installed");
        return;
    }
    for (auto _ : state) {
        ElementBuildCounts cometCounts;
        ElementBuildCounts asteroidCounts;
        std::ifstream in(asteroids, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(BuildCometFile(ParseJson(ReadGzipFile(comets)), cometCounts));
        benchmark::DoNotOptimize(BuildAsteroidFile(ParseJson(text), {"Pluto"}, asteroidCounts));
    }
}
BENCHMARK(BM_Converter)->Unit(benchmark::kMillisecond);

} // namespace
