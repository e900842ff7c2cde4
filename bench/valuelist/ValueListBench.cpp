// Parse and write of a value-list text of about 1 MB: 20,000 entries of one-line and block
// values under grouped keys. The parse should stay well under 100 ms.

#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "foundation/valuelist/TValuePair.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

void OpenResources()
{
    static const bool opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr")) == 0;
    (void)opened;
}

TValueList& LargeList()
{
    static TValueList* list = [] {
        OpenResources();
        auto* made = new TValueList;
        for (int i = 0; i < 20000; ++i) {
            char key[64];
            std::snprintf(key, sizeof key, "Layer%03d_Setting%05d", i % 200, i);
            if (i % 10 == 0) {
                std::string bytes(200, char('a' + i % 26));
                bytes[50] = '\r';
                bytes[51] = '\n';
                auto* block = static_cast<char*>(AllocBlock(uint32_t(bytes.size())));
                std::memcpy(block, bytes.data(), bytes.size());
                made->SetBlock(LStr255(key), block, int32_t(bytes.size()), false);
            } else {
                made->SetString(LStr255(key), LStr255(std::string(12, char('A' + i % 26)).c_str()), false);
            }
        }
        return made;
    }();
    return *list;
}

const std::string& LargeText()
{
    static const std::string text = [] {
        TFastHandleStream stream(1 << 20);
        LargeList().Write(stream, kNoThirdHeaderLine, 0);
        return std::string(*stream.GetDataHandle(), size_t(stream.GetLength()));
    }();
    return text;
}

void BM_ParseLargeText(benchmark::State& state)
{
    std::string text = LargeText();
    for (auto _ : state) {
        LDataStream stream(text.data(), int32_t(text.size()));
        TValueList list(stream, true, nullptr, true);
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseLargeText)->Unit(benchmark::kMillisecond);

// The same number of entries in descending key order, as a text from elsewhere may hold them.
void BM_ParseUnsortedText(benchmark::State& state)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n";
    for (int i = 20000; i > 0; --i) {
        char line[96];
        std::snprintf(line, sizeof line, "<Value key=\"Setting%05d\" value=\"%d\">\r\n", i, i * 7);
        text += line;
    }
    text += "</NocturoValues>\r\n";
    OpenResources();
    for (auto _ : state) {
        LDataStream stream(text.data(), int32_t(text.size()));
        TValueList list(stream, true, nullptr, true);
        benchmark::DoNotOptimize(list.GetCount());
    }
}
BENCHMARK(BM_ParseUnsortedText)->Unit(benchmark::kMillisecond);

void BM_WriteLargeText(benchmark::State& state)
{
    TValueList& list = LargeList();
    for (auto _ : state) {
        TFastHandleStream stream(1 << 20);
        list.Write(stream, kNoThirdHeaderLine, 0);
        benchmark::DoNotOptimize(stream.GetLength());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LargeText().size()));
}
BENCHMARK(BM_WriteLargeText)->Unit(benchmark::kMillisecond);

void BM_LookUpEveryKey(benchmark::State& state)
{
    TValueList& list = LargeList();
    LStr255 value;
    for (auto _ : state) {
        for (int32_t i = 1; i <= list.GetCount(); i += 7) {
            LStr255 key;
            key.AssignPString(list.GetPairAt(i)->GetKey());
            benchmark::DoNotOptimize(list.GetString(key, value));
        }
    }
}
BENCHMARK(BM_LookUpEveryKey)->Unit(benchmark::kMicrosecond);

} // namespace
