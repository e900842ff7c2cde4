// Targets, on one core, with the test situation and a view that writes 2,000 entries (about
// 150 KB of text): DoSave through the safe replacement into a temporary folder at 100 saves a
// second or more; ReadDocument of that file (parse, snapshot, apply) at 100 reads a second or
// more; RunDocumentRequests on a list without request keys at 200,000 a second or more.

#include "app/documents/tests/DocumentTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace document_test;

namespace {

// A view whose state is 2,000 entries of about 75 bytes.
class LargeView : public FakeView {
public:
    using FakeView::FakeView;
    void WriteState(TValueList& list) override
    {
        for (int i = 0; i < 2000; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "BenchEntry%04d", i);
            list.SetString(LStr255(key), LStr255("a value of a few dozen characters, as settings hold"), false);
        }
    }
};

struct SBenchDocument {
    SBenchDocument() : document(nullptr), view(&document.GetSituation())
    {
        world.views = {&view};
        file = world.folder.Spec("Bench.NCF");
        document.SaveAs(file, FourCC("****"));
    }
    StDocumentWorld world;
    TNocturoDoc document;
    LargeView view;
    FSSpec file {};
};

void BM_SaveLargeDocument(benchmark::State& state)
{
    SBenchDocument bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.document.DoSave());
}
BENCHMARK(BM_SaveLargeDocument)->Unit(benchmark::kMillisecond);

void BM_ReadLargeDocument(benchmark::State& state)
{
    SBenchDocument bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.document.ReadDocument(bench.file, false, false, false));
}
BENCHMARK(BM_ReadLargeDocument)->Unit(benchmark::kMillisecond);

void BM_RequestsOfAListWithoutRequests(benchmark::State& state)
{
    SBenchDocument bench;
    TValueList list(true, 2);
    list.SetString(LStr255("FakeViewField"), LStr255("3"), false);
    for (auto _ : state)
        bench.document.RunDocumentRequests(&list, "127.0.0.1", 56895);
}
BENCHMARK(BM_RequestsOfAListWithoutRequests);

} // namespace
