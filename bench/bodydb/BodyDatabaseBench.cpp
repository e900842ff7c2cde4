// Speed of the body database on one core. Targets: opening a catalogue file of 34 records and
// reading them all (no series block) in less than 5 ms (expected well under 1 ms);
// FindNearestSurfaceFeature over 25,000 places in less than 100 microseconds.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/elements/TSingleStageElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

void AppendSInt32(std::vector<uint8_t>& bytes, int32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(uint32_t(value) >> shift));
}

// A catalogue file of 34 bodies: the Sun and 33 bodies below it.
std::string WriteCatalogue()
{
    std::vector<uint8_t> bytes = {kBodyDataFileKind};
    AppendSInt32(bytes, kCatalogueFileRole);
    AppendSInt32(bytes, 0);
    AppendSInt32(bytes, 34);
    for (int32_t identifier = 1; identifier <= 34; ++identifier) {
        TStaticPlanet body(identifier + (identifier >= 9 ? 100 : 0), identifier == 1 ? 0 : 1);
        TSingleStageCoefficients coefficients;
        coefficients.a0 = identifier;
        coefficients.L1 = 1.0;
        body.AdoptElements(new TSingleStageElements(0.0, 0, coefficients));
        LHandleStream record;
        TPlanetDI::WriteBodyRecord(record, body);
        std::vector<uint8_t> recordBytes(size_t(record.GetLength()));
        record.SetMarker(0, streamFrom_Start);
        record.ReadBlock(recordBytes.data(), int32_t(recordBytes.size()));
        bytes.insert(bytes.end(), recordBytes.begin(), recordBytes.end());
    }
    const std::string path = "/tmp/nocturo-bench-catalogue.ncd";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

void BM_OpenAndReadCatalogue(benchmark::State& state)
{
    RegisterElementSetClasses();
    const std::string path = WriteCatalogue();
    FSSpec spec{};
    PathToFSSpec(path.c_str(), spec);
    for (auto _ : state) {
        LFileStream file(spec);
        file.OpenDataFork(fsRdPerm);
        TArray<TStaticPlanet*> list;
        TPlanetDI::ReadBodyFile(file, list, false, "catalogue", &file);
        benchmark::DoNotOptimize(list.GetCount());
        for (ArrayIndexT index = 1; index <= list.GetCount(); ++index)
            delete list[index];
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_OpenAndReadCatalogue)->Unit(benchmark::kMicrosecond);

void BM_NearestOf25000Places(benchmark::State& state)
{
    TStaticPlanet body(10, 1);
    body.SetRadius(1738.0 / 149597870.66);
    body.SetSurfaceFeaturesLoaded(true);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> latitude(-90, 90);
    std::uniform_real_distribution<double> longitude(-180, 180);
    std::string text;
    for (int place = 0; place < 25000; ++place)
        text += "Place\tSecond\t" + std::to_string(latitude(random)) + "\t" +
                std::to_string(longitude(random)) + "\n";
    LDataStream stream(text.data(), int32_t(text.size()));
    body.ReadSurfaceFeatureLines(stream);
    LStr255 name;
    LStr255 second;
    LStr255 third;
    double distance = 0;
    double angle = 0;
    double value = 0;
    TCartesian vector;
    double lon = 0.0;
    for (auto _ : state) {
        lon += 0.001;
        benchmark::DoNotOptimize(body.FindNearestSurfaceFeature(
            TPolar(lon, 0.3, 1.0), name, second, distance, angle, value, vector, third));
    }
}
BENCHMARK(BM_NearestOf25000Places)->Unit(benchmark::kMicrosecond);

} // namespace
