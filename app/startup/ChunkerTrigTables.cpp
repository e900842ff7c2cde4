// The program-wide sky-grid tables.

#include "app/startup/ChunkerTrigTables.h"

#include "render/chunker/TChunker.h"

#include <memory>

namespace {
constexpr int kGridColumns = 72;
constexpr int kGridRows = 36;
std::unique_ptr<TOwnedChunkGridTables> sTables;
} // namespace

void FillChunkerTrigTables()
{
    if (sTables == nullptr)
        sTables = std::make_unique<TOwnedChunkGridTables>(kGridColumns, kGridRows);
}

const TChunkGridTables* ChunkerTrigTables()
{
    return sTables != nullptr ? &sTables->GetTables() : nullptr;
}
