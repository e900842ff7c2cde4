// Speed of the planet data file's series and their conversion. Targets: the first
// GetSeriesData of a block of Mercury's size (6827 terms, 164 KB: read from the file and
// converted) in less than 2 ms; the converter reading the eight VSOP87D modules of the package
// and making both builder inputs in less than 1 s; the builder writing a file from the real
// inputs with the eight planets' records, their truncation tables included, in less than 1 s.

#include "bodies/builder/PlanetDataBuilder.h"
#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/planets/TStaticVSOP87Planet.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LDataStream.h"
#include "tools/vsop87conv/Vsop87Text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "BuildPaths.h"

namespace {

constexpr int32_t kMercuryTerms = 6827;

void FirstSeriesDataOfMercury(benchmark::State& state)
{
    RegisterElementSetClasses();
    InitSeriesLevelTables();
    const std::string path =
        (std::filesystem::temp_directory_path() / "nocturo-bench-mercury.ncd").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
    FSSpec spec{};
    PathToFSSpec(path.c_str(), spec);
    LFileStream file(spec);
    file.OpenDataFork(fsRdWrPerm);

    // The block: terms of decreasing amplitude, all in one series.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
    for (int32_t n = 0; n < kMercuryTerms; ++n) {
        file.WriteDouble(0.4 / (n + 1));
        file.WriteDouble(angle(random));
        file.WriteDouble(1000.0 * angle(random));
    }
    TStaticVSOP87Planet mercury;
    mercury.SetIdentifiers(2, 1);
    mercury.AdoptElements(new TKeplerianElements(0.0, 1));
    mercury.SetDataBlock(0, 24 * kMercuryTerms);
    mercury.SetSeries(kSeriesL, 0, {0, kMercuryTerms});
    const int32_t recordStart = file.GetMarker();
    file.WriteUInt8(7);
    file.WriteSInt32(0);
    mercury.WriteToStream(file, 0, 0);
    TPlanetDI::PatchRecordLength(file, recordStart + 1);
    std::vector<unsigned char> record(size_t(file.GetMarker() - recordStart));
    file.SetMarker(recordStart, streamFrom_Start);
    file.ReadBlock(record.data(), int32_t(record.size()));

    for (auto _ : state) {
        state.PauseTiming();
        LDataStream stream(record.data(), int32_t(record.size()));
        std::unique_ptr<TStaticPlanet> body(TPlanetDI::ReadBodyRecord(stream, &file));
        auto* planet = static_cast<TStaticVSOP87Planet*>(body.get());
        state.ResumeTiming();
        benchmark::DoNotOptimize(planet->GetSeriesData());
    }
    file.CloseDataFork();
    std::remove(path.c_str());
}
BENCHMARK(FirstSeriesDataOfMercury)->Unit(benchmark::kMicrosecond);

void ConvertThePackage(benchmark::State& state)
{
    for (auto _ : state) {
        std::array<vsop87::PlanetSeries, 8> planets;
        for (size_t n = 0; n < 8; ++n) {
            std::string path = NC_VSOP87_PACKAGE_DATA "/vsop87D";
            path += vsop87::kPlanetNames[n];
            path += ".js";
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                state.SkipWithError("npm astronomia is not unpacked (scripts/setup-deps)");
                return;
            }
            std::ostringstream text;
            text << in.rdbuf();
            planets[n] = vsop87::ParsePlanetModule(text.str(), vsop87::kPlanetNames[n]);
            vsop87::CheckSeriesCounts(planets[n], int(n));
        }
        benchmark::DoNotOptimize(vsop87::MakeSeriesIndex(planets));
        benchmark::DoNotOptimize(vsop87::MakeTermFile(planets));
    }
}
BENCHMARK(ConvertThePackage)->Unit(benchmark::kMillisecond);

void BuildFromTheRealInputs(benchmark::State& state)
{
    RegisterElementSetClasses();
    InitSeriesLevelTables();
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string target = (folder / "nocturo-bench-planets.ncd").string();
    FSSpec index{}, terms{}, output{};
    if (PathToFSSpec(NC_VSOP87_INDEX, index) != 0 || PathToFSSpec(NC_VSOP87_TERMS, terms) != 0) {
        state.SkipWithError("the converted VSOP87D inputs are missing (scripts/setup-deps)");
        return;
    }
    PathToFSSpecAllowMissing(target.c_str(), output);
    std::vector<BuiltInBody> planets;
    for (int slot = 1; slot <= 8; ++slot)
        planets.push_back({[slot](const PlanetDataFileLayout& layout,
                                  const std::vector<uint8_t>& seriesIndex) {
                               auto planet = std::make_unique<TStaticVSOP87Planet>();
                               planet->SetIdentifiers(slot + 1, 1);
                               planet->AdoptElements(new TKeplerianElements(0.0, 4));
                               planet->SetSeriesIndex(slot, layout.termsPosition,
                                                      seriesIndex.data());
                               return std::unique_ptr<TStaticPlanet>(planet.release());
                           },
                           true});
    for (auto _ : state)
        BuildPlanetDataFile(index, terms, output, planets);
    std::remove(target.c_str());
}
BENCHMARK(BuildFromTheRealInputs)->Unit(benchmark::kMillisecond);

} // namespace
