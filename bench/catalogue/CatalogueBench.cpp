// Speed of catalogue files: opening (header, indexes, every check) a meta-chunked file of
// 100,000 records under 1 ms; walking every chunk mapped under 5 ms (20 million records a
// second) and through cell reads at 200 MB a second or more; converting 100,000 sorted records
// under 0.3 s; scanning a data folder of 200 files under 0.1 s.

#include "foundation/files/FileTypes.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/TLineCatalogueConverter.h"
#include "layers/catalogue/TMetaChunkedDI.h"
#include "layers/catalogue/tests/EveryChunk.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/handlers/TDataFolderScan.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& BenchFolder()
{
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() /
                        ("nc-catalogue-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

std::string SortedLines(int count)
{
    std::string text;
    text.reserve(std::size_t(count) * 40);
    char line[96];
    for (int i = 0; i < count; ++i) {
        double declination = -90.0 + 180.0 * (i + 0.5) / count;
        double rightAscension = std::fmod(i * 137.507764, 360.0);
        std::snprintf(line, sizeof line, "%.5f %.5f %.2f %d\n", declination, rightAscension, (i % 1500) / 100.0, i);
        text += line;
    }
    return text;
}

bool OpenProgramResources()
{
    static bool opened = [] {
        bool ok = OpenResourceFile(TestProgramPath("/Win32Data.qtr")) == 0;
        GetStringListCache().Flush();
        return ok;
    }();
    return opened;
}

// The catalogue of 100,000 records, built once.
const std::string& CataloguePath()
{
    static const std::string path = [] {
        OpenProgramResources();
        std::string text = SortedLines(100000);
        TLineCatalogueConverter converter(std::make_unique<LDataStream>(text.data(), int32_t(text.size())), 100000);
        converter.SetChunkGrid(360, 180, 32767);
        converter.SetCellGrid(2, 10, 4);
        std::string out = (BenchFolder() / "stars.ncd").string();
        fs::remove(out);
        converter.Convert(out);
        return out;
    }();
    return path;
}

std::vector<uint8_t>& CatalogueBytes()
{
    static std::vector<uint8_t> bytes = [] {
        std::ifstream in(CataloguePath(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

class Summer : public TChunkActionMixin {
public:
    void Take(const uint8_t* records, int32_t length, TChunkedLayer*)
    {
        for (int32_t at = 0; at + LineRecord::kSize <= length; at += LineRecord::kSize) {
            sum += int16_t((records[at + 8] << 8) | records[at + 9]);
            ++count;
        }
    }
    int64_t sum = 0;
    int64_t count = 0;
};

void BM_OpenMetaChunkedFile(benchmark::State& state)
{
    std::vector<uint8_t>& bytes = CatalogueBytes();
    for (auto _ : state) {
        TMetaChunkedDI item(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())), std::string());
        benchmark::DoNotOptimize(item.GetCellCount());
    }
}
BENCHMARK(BM_OpenMetaChunkedFile)->Unit(benchmark::kMicrosecond);

void Walk(benchmark::State& state, bool mapped)
{
    std::vector<uint8_t>& bytes = CatalogueBytes();
    TMetaChunkedDI item(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())),
        mapped ? CataloguePath() : std::string());
    TChunkGridTables tables;
    item.GetGridTables(tables);
    EveryChunk chunker(item, tables);
    int64_t records = 0;
    for (auto _ : state) {
        if (!mapped) {
            int64_t everything = int64_t(1) << 40;
            item.FreeMemory(everything, true);  // every cell read again
        }
        Summer summer;
        item.ForEachVisibleChunk(nullptr, chunker, static_cast<ChunkAction>(&Summer::Take), &summer);
        benchmark::DoNotOptimize(summer.sum);
        records += summer.count;
    }
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_WalkEveryChunkMapped(benchmark::State& state) { Walk(state, true); }
BENCHMARK(BM_WalkEveryChunkMapped)->Unit(benchmark::kMillisecond);
void BM_WalkEveryChunkByCellReads(benchmark::State& state) { Walk(state, false); }
BENCHMARK(BM_WalkEveryChunkByCellReads)->Unit(benchmark::kMillisecond);

void BM_Convert100000SortedRecords(benchmark::State& state)
{
    OpenProgramResources();
    std::string text = SortedLines(100000);
    std::string out = (BenchFolder() / "converted.ncd").string();
    for (auto _ : state) {
        fs::remove(out);
        TLineCatalogueConverter converter(std::make_unique<LDataStream>(text.data(), int32_t(text.size())), 100000);
        converter.SetChunkGrid(360, 180, 32767);
        converter.SetCellGrid(2, 10, 4);
        benchmark::DoNotOptimize(converter.Convert(out));
    }
}
BENCHMARK(BM_Convert100000SortedRecords)->Unit(benchmark::kMillisecond);

void BM_ScanDataFolderOf200Files(benchmark::State& state)
{
    OpenProgramResources();
    LoadFileTypeExtensions();
    fs::path folder = BenchFolder() / "data";
    fs::create_directories(folder);
    std::vector<uint8_t> planets(104, 0);
    planets[0] = 2;
    std::ofstream(folder / "Planets.ncd", std::ios::binary).write(reinterpret_cast<const char*>(planets.data()), 104);
    for (int i = 0; i < 199; ++i) {
        std::vector<uint8_t> bytes(CustomHeader::kSize);
        CustomHeader h;
        h.version = 11;
        h.handlerId = 30000 + i;
        h.drawOrder = 8000;
        h.extensionFlag = true;
        h.WriteToBytes(bytes.data());
        if (i % 2 == 1) {  // every other file a star catalogue's header
            bytes.assign(104, 0);
            bytes[0] = 10;
        }
        std::ofstream(folder / ("file-" + std::to_string(i) + ".ncd"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ScanHooks hooks;
    hooks.dataFolder = folder.string() + "/";
    hooks.exitProgram = [](int) {};
    for (auto _ : state) {
        TLayerHandler::ResetFileCommandsForTesting();
        TLHList list;
        TValueList settings;
        list.Initialize(settings, hooks);
        benchmark::DoNotOptimize(list.CountHandlers());
    }
}
BENCHMARK(BM_ScanDataFolderOf200Files)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
