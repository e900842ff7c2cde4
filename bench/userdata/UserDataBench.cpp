// The user data layer's hot paths, on the built deep-sky file where a file is needed:
// - ConvertLines: 100,000 synthetic data lines converted, first pass included (target: under 1 s);
// - OpenDeepSky: the file opened as a handler with its data item (target: under 1 ms);
// - SearchDesignation / SearchName: "NGC 7000" and "ANDROMEDA GALAXY" over the whole file
//   (target: under 5 ms each);
// - DrawWholeCatalogue: every chunk of the file through the layer's draw action in a 90 degree
//   field, every style on, labels on, onto a canvas that counts (target: under 3 ms).

#include "userdata/ClassRegistration.h"
#include "userdata/data/TCustomDI.h"
#include "userdata/layer/TCustomLH.h"
#include "userdata/layer/TCustomLayer.h"
#include "userdata/layer/TCustomOptions.h"

#include "stars/layer/StarCanvas.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/TChunkedConverter.h"
#include "layers/catalogue/TCustomConverter.h"
#include "layers/catalogue/tests/EveryChunk.h"
#include "layers/framework/TLHList.h"
#include "layers/selection/TSearchQuery.h"
#include "platform/quicktime/MacResources.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

std::unique_ptr<TCustomLH> OpenDeepSky(benchmark::State& state)
{
    OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    const std::string path = TestProgramPath("/Data/Deep Sky.ncd");
    FSSpec spec{};
    if (PathToFSSpec(path.c_str(), spec, false) != noErr) {
        state.SkipWithError("build the deep-sky catalogue first");
        return nullptr;
    }
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(fsRdPerm);
    CustomHeader header(*stream);
    return std::make_unique<TCustomLH>(std::move(stream), path, header);
}

class CountingCanvas : public StarCanvas {
public:
    explicit CountingCanvas(TProjector& projector) : mProjector(projector) {}
    Path GetPath() const override { return Path::OpenGL; }
    bool SkyToWindow(const TCartesian& d, FPoint& p) override { return mProjector.SkyToWindowF(4, d, p); }
    double RadiansPerPixel() const override { return 1.0 / mProjector.GetScale(); }
    void DrawSprite(const FPoint&, float, const TGLColour*, bool, bool) override { ++count; }
    void DrawLine(const FPoint&, const FPoint&, const TGLColour&) override { ++count; }
    int64_t count = 0;

private:
    TProjector& mProjector;
};

void ConvertLines(benchmark::State& state)
{
    OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    std::string text = "#\tCount\t100000\n#\tColumn\t1\tSize\n";
    for (int i = 0; i < 100000; ++i) {
        const double ra = std::fmod(i * 97.31, 360.0), dec = -89.0 + std::fmod(i * 37.77, 178.0);
        text += std::to_string(i) + "\t1\t" + std::to_string(5 + i % 900 / 100.0) + "\t" + std::to_string(i % 8) + "\t" +
                std::to_string(ra) + "\t" + std::to_string(dec) + "\tObject " + std::to_string(i) + "\t2.5\n";
    }
    const std::string target = (std::filesystem::temp_directory_path() / "nc-bench-userdata.ncd").string();
    TChunkedConverter::SetErrorAlert([&](const std::string&, const std::string& e) { state.SkipWithError(e.c_str()); });
    for (auto _ : state) {
        std::filesystem::remove(target);
        LDataStream input(text.data(), int32_t(text.size()));
        TCustomConverter converter(input);
        benchmark::DoNotOptimize(converter.Convert(target));
    }
    std::filesystem::remove(target);
    TChunkedConverter::SetErrorAlert(nullptr);
}
BENCHMARK(ConvertLines)->Unit(benchmark::kMillisecond);

void OpenDeepSkyFile(benchmark::State& state)
{
    for (auto _ : state) {
        auto handler = OpenDeepSky(state);
        benchmark::DoNotOptimize(handler.get());
    }
}
BENCHMARK(OpenDeepSkyFile)->Unit(benchmark::kMicrosecond);

void Search(benchmark::State& state, const char* text, bool designation)
{
    auto handler = OpenDeepSky(state);
    if (handler == nullptr)
        return;
    RegisterUserDataClasses();
    TLHList list;
    TCustomLH* own = handler.release();
    list.AddHandler(own);
    TLHList::SetProgramList(&list);
    TCustomLayer layer(nullptr, own, own->GetDataItem());
    for (auto _ : state) {
        TSearchQuery query(LStr255(text), kMatchEquals, kAllLayersScope, 10);
        TArray<TSelection*> results;
        if (designation)
            layer.SearchNamesFallback(&query, results);
        else
            layer.SearchNames(&query, results);
        for (int32_t i = 1; i <= results.GetCount(); ++i)
            delete results[i];
    }
    TLHList::SetProgramList(nullptr);
}
void SearchDesignation(benchmark::State& state) { Search(state, "NGC 7000", true); }
void SearchName(benchmark::State& state) { Search(state, "ANDROMEDA GALAXY", false); }
BENCHMARK(SearchDesignation)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchName)->Unit(benchmark::kMillisecond);

void DrawWholeCatalogue(benchmark::State& state)
{
    auto handler = OpenDeepSky(state);
    if (handler == nullptr)
        return;
    FakeProjectorHost host;
    TFlatProjector projector(1080.0f, 1920.0f, 0.0, 0.0, &host);
    projector.Initialise(90.0 * kDeg, 50.625 * kDeg);
    projector.SetGazeVector(4, TCartesian(0, 1, 0), false);
    CountingCanvas canvas(projector);
    TCustomLayer layer(nullptr, handler.get(), handler->GetDataItem());
    layer.GetCustomOptions().GetEnabled().SetImmediately(true);
    layer.GetCustomOptions().SetLabelsShown(true);
    layer.SetCanvas(&canvas);
    layer.SetFrameLimits(1500, 1500, FRect(0, 0, 1080, 1920));
    TCustomDI& item = *handler->GetDataItem();
    TChunkGridTables tables;
    item.GetGridTables(tables);
    EveryChunk chunker(item, tables);
    for (auto _ : state) {
        canvas.count = 0;
        item.ForEachVisibleChunk(&layer, chunker, static_cast<ChunkAction>(&TCustomLayer::DrawChunkRecords), &layer);
    }
    state.counters["drawn"] = double(layer.GetDrawnCount());
}
BENCHMARK(DrawWholeCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
