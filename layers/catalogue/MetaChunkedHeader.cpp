// The meta-chunked header's stream and byte forms.

#include "layers/catalogue/MetaChunkedHeader.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/ChunkedFormat.h"

using namespace chunked;

MetaChunkedHeader::MetaChunkedHeader() = default;

MetaChunkedHeader::MetaChunkedHeader(LStream& stream)
{
    uint8_t bytes[kMetaHeaderSize];
    stream.ReadBlock(bytes, kMetaHeaderSize);
    ReadFromBytes(bytes);
}

void MetaChunkedHeader::WriteToStream(LStream& stream) const
{
    uint8_t bytes[kMetaHeaderSize];
    WriteToBytes(bytes);
    stream.WriteBlock(bytes, kMetaHeaderSize);
}

void MetaChunkedHeader::ReadFromBytes(const uint8_t* bytes)
{
    ChunkedHeader::ReadFromBytes(bytes);
    rowsPerCell = LoadS16(bytes + 86);
    columnsPerCell = LoadS16(bytes + 88);
    capRows = LoadS16(bytes + 90);
    cellRows = LoadS16(bytes + 92);
    cellColumns = LoadS16(bytes + 94);
    cellIndexOffset = LoadS32(bytes + 96);
    cellIndexSize = LoadS32(bytes + 100);
}

void MetaChunkedHeader::WriteToBytes(uint8_t* outBytes) const
{
    ChunkedHeader::WriteToBytes(outBytes);
    StoreS16(outBytes + 86, rowsPerCell);
    StoreS16(outBytes + 88, columnsPerCell);
    StoreS16(outBytes + 90, capRows);
    StoreS16(outBytes + 92, cellRows);
    StoreS16(outBytes + 94, cellColumns);
    StoreS32(outBytes + 96, cellIndexOffset);
    StoreS32(outBytes + 100, cellIndexSize);
}
