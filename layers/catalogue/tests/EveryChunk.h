#pragma once
// A chunker that marks every chunk of a catalogue and both caps: walks a whole file, for tests
// and benchmarks.

#include "layers/catalogue/TChunkedDI.h"
#include "render/chunker/TChunker.h"

#include <cstdint>

class EveryChunk : public TChunker {
public:
    EveryChunk(const TChunkedDI& item, const TChunkGridTables& tables)
        : TChunker(0, item.GetColumnCount(), item.GetRowCount(), tables, nullptr)
    {
        for (int32_t row = 0; row < item.GetRowCount(); ++row)
            for (int32_t column = 0; column < item.GetColumnCount(); ++column)
                MarkChunk(column, row);
        SetCapFlags(true, true);
    }
};
