#pragma once
// The 104-byte header of a meta-chunked file: the chunked header and the cell grid (rows and
// columns of chunks per cell, the polar cap rows, the cell counts and the cell index's place).

#include "layers/catalogue/ChunkedHeader.h"

class MetaChunkedHeader : public ChunkedHeader {
public:
    MetaChunkedHeader();
    // Reads the 104 bytes at the stream's position; a short read throws the stream's error.
    explicit MetaChunkedHeader(LStream& stream);

    void WriteToStream(LStream& stream) const override;

    // kMetaHeaderSize bytes.
    void ReadFromBytes(const uint8_t* bytes);
    void WriteToBytes(uint8_t* outBytes) const;

    int16_t rowsPerCell = 0;
    int16_t columnsPerCell = 0;
    int16_t capRows = 0;
    int16_t cellRows = 0;
    int16_t cellColumns = 0;
    int32_t cellIndexOffset = 0;
    int32_t cellIndexSize = 0;
};
