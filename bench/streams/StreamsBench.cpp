// A stream written in many small pieces: the step-grown handle stream resizes about once per
// step, the exact handle stream on every write. Reading typed values back is a copy and a swap.

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/streams/TFastHandleStream.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

template <typename Stream, typename... Args>
void WriteRecords(benchmark::State& state, Args... args)
{
    const int records = int(state.range(0));
    for (auto _ : state) {
        Stream stream(args...);
        for (int i = 0; i < records; ++i) {
            stream.WriteSInt32(i);
            stream.WriteDouble(i * 0.5);
            stream.WriteUInt16(uint16_t(i));
        }
        benchmark::DoNotOptimize(stream.GetLength());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * records * 14);
}

void HandleStreamWrites(benchmark::State& state) { WriteRecords<LHandleStream>(state); }
void FastHandleStreamWrites(benchmark::State& state) { WriteRecords<TFastHandleStream>(state, int32_t(4096)); }
BENCHMARK(HandleStreamWrites)->Arg(1000)->Arg(100000);
BENCHMARK(FastHandleStreamWrites)->Arg(1000)->Arg(100000);

void DataStreamReads(benchmark::State& state)
{
    std::vector<uint8_t> buffer(14 * 10000);
    for (auto _ : state) {
        LDataStream stream(buffer.data(), int32_t(buffer.size()));
        double sum = 0;
        while (!stream.AtEnd()) {
            sum += stream.ReadSInt32();
            sum += stream.ReadDouble();
            sum += stream.ReadUInt16();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}
BENCHMARK(DataStreamReads);

} // namespace
