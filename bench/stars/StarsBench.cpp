// THTStarsDI::DrawAction over every record of the built bright-star file (limit 9.00, proper
// motion on at T = 0.5) with a star layer whose per-star calls only count. Target: at least
// 5 million records a second on one core.

#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/StarSkyHost.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"

#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/tests/EveryChunk.h"
#include "platform/quicktime/MacResources.h"
#include "render/chunker/TChunker.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

class Sky : public StarSkyHost {
public:
    double GetCenturiesTT() const override { return 0.5; }
};

class CountingLayer : public TStarLayer {
public:
    CountingLayer() : TStarLayer(nullptr, nullptr) { SetSkyHost(&sky); }
    bool ProjectStar(const TCartesian& d, FPoint& p) override
    {
        p = FPoint{float(d.z), float(d.y)};
        return d.x > 0;
    }
    void DrawStar(float, float, int16_t, const TGLColour*, int32_t, int32_t, int32_t, int32_t,
        const TCartesian&) override
    {
        ++stars;
    }
    bool WantsLabel(int16_t, bool& faint) const override
    {
        faint = false;
        return false;
    }
    Sky sky;
    int64_t stars = 0;
};

class RecordCounter : public TChunkActionMixin {
public:
    void Count(const uint8_t*, int32_t length, TChunkedLayer*) { records += length / 28; }
    int64_t records = 0;
};

void DrawWholeCatalogue(benchmark::State& state)
{
    OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 432) {
        state.SkipWithError("build the bright-star file first");
        return;
    }
    LDataStream headerStream(bytes.data(), int32_t(bytes.size()));
    THTHeader header(headerStream);
    THTStarsDI item(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())), std::string(), header);
    CountingLayer layer;
    layer.mLimitingMagnitude = 900;
    layer.mSizeMagnitude = 900;
    layer.mMotionPass = true;
    layer.GetStarOptions().mProperMotionOn = true;
    TChunkGridTables tables;
    item.GetGridTables(tables);
    EveryChunk chunker(item, tables);
    RecordCounter counter;
    item.ForEachVisibleChunk(nullptr, chunker, static_cast<ChunkAction>(&RecordCounter::Count), &counter);
    int64_t records = 0;
    for (auto _ : state) {
        layer.stars = 0;
        item.ForEachVisibleChunk(&layer, chunker, item.GetDrawAction(), &item);
        benchmark::DoNotOptimize(layer.stars);
        records += counter.records;
    }
    state.counters["records/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
}
BENCHMARK(DrawWholeCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
