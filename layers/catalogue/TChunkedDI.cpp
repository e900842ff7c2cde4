// The chunk grid, its tables and single-chunk actions of every chunked data item.

#include "layers/catalogue/TChunkedDI.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/TChunkedLayer.h"
#include "platform/powerplant/LException.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

#include <cmath>
#include <new>
#include <numbers>

using namespace chunked;

TChunkedDI::TChunkedDI(std::unique_ptr<LStream> stream, const ChunkedHeader& header, bool readWholeIndex)
    : mBrightestMagnitude(header.brightestMagnitude), mFaintMagnitude(header.faintMagnitude),
      mStream(std::move(stream)), mIndexKind(header.indexKind), mRowCount(header.rowCount),
      mColumnCount(header.columnCount)
{
    if (mRowCount < 1 || mRowCount > kMaxGridCount || mColumnCount < 1 || mColumnCount > kMaxGridCount)
        ThrowError(err_AssertFailed, "the chunk grid's counts are not 1 to 10922");
    if (mIndexKind == kIndexKindShort) {
        mBrightestMagnitude = kNoBrightestMagnitude;
        mFaintMagnitude = kNoFaintMagnitude;
        if (readWholeIndex && mStream != nullptr) {
            int64_t size = int64_t(mRowCount) * mColumnCount * kChunkEntrySize;
            if (header.indexSize != size || header.indexOffset < 0 ||
                int64_t(header.indexOffset) + size > mStream->GetLength())
                ThrowError(err_AssertFailed, "the chunk index lies outside the file");
            mWholeFileIndex = ReadBlock(*mStream, int32_t(size), header.indexOffset);
        }
    }
    mColumnCosines.resize(std::size_t(mColumnCount) + 1);
    mColumnSines.resize(std::size_t(mColumnCount) + 1);
    for (int32_t i = 0; i <= mColumnCount; ++i) {
        double angle = i * 2.0 * std::numbers::pi / mColumnCount;
        mColumnCosines[std::size_t(i)] = std::cos(angle);
        mColumnSines[std::size_t(i)] = std::sin(angle);
    }
    mRowSines.resize(std::size_t(mRowCount) + 1);
    mRowCosines.resize(std::size_t(mRowCount) + 1);
    for (int32_t i = 0; i <= mRowCount; ++i) {
        double angle = i * std::numbers::pi / mRowCount;
        mRowSines[std::size_t(i)] = std::sin(angle);
        mRowCosines[std::size_t(i)] = std::cos(angle);
    }
}

TChunkedDI::~TChunkedDI() = default;

void TChunkedDI::FreeMemory(int64_t&, bool) {}

void TChunkedDI::ExpandViewRect(TRenderScene* scene, TRect32& ioRect) const
{
    if (scene == nullptr)
        return;
    double grow = std::trunc(scene->GetProjector().GetScale() * 2.0 * std::numbers::pi / mColumnCount * 0.1);
    int32_t d = grow > 1.0e6 ? 1000000 : (grow < 0 ? 0 : int32_t(grow));
    ioRect.top -= d;
    ioRect.left -= d;
    ioRect.bottom += d;
    ioRect.right += d;
}

std::unique_ptr<uint8_t[]> TChunkedDI::ReadBlock(LStream& stream, int32_t size, int32_t offset)
{
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[std::size_t(size > 0 ? size : 1)]);
    if (block == nullptr)
        return nullptr;
    stream.SetMarker(offset, streamFrom_Start);
    if (stream.ReadData(block.get(), size) != size)
        ThrowError(-39, "the file ends inside a block it indexes");
    return block;
}

ChunkEntry TChunkedDI::GetChunkInfo(int32_t column, int32_t row, TChunkedLayer*)
{
    if (mIndexKind != kIndexKindShort || mWholeFileIndex == nullptr || row < 0 || row >= mRowCount)
        return {};
    const uint8_t* entry =
        mWholeFileIndex.get() + (int64_t(GridColumn(column)) * mRowCount + row) * kChunkEntrySize;
    int32_t length = LoadS16(entry + 2);
    int32_t offset = LoadS32(entry + 4);
    if (length < 0 || offset < 0)
        return {};
    return {offset, length, LoadS16(entry)};
}

void TChunkedDI::DoChunkAction(TChunkActionMixin* target, ChunkAction action, int32_t column,
    int32_t row, const uint8_t* base, TChunkedLayer* layer)
{
    if (base == nullptr || action == nullptr || target == nullptr)
        return;
    ChunkEntry entry = GetChunkInfo(column, row, layer);
    int32_t length = entry.length;
    if (mRecordSize > 0)
        length -= length % mRecordSize;
    (target->*action)(base + entry.offset, length, layer);
}

void TChunkedDI::GetGridTables(TChunkGridTables& outTables) const
{
    outTables.cosLongitude = mColumnCosines.data();
    outTables.sinLongitude = mColumnSines.data();
    outTables.cosLatitude = mRowSines.data();
    outTables.sinLatitude = mRowCosines.data();
}
