#pragma once
// The 86-byte header at the start of a chunked catalogue file: the chunk grid, its magnitude
// range, the kind and place of the whole-file chunk index, and the data set's name (a Str63).

#include <cstdint>
#include <string>

class LStream;
class TValueList;

class ChunkedHeader {
public:
    ChunkedHeader();
    // Reads the 86 bytes at the stream's position; a short read throws the stream's error.
    explicit ChunkedHeader(LStream& stream);
    virtual ~ChunkedHeader() = default;

    // Writes the fields in file order at the stream's position: the pad byte as 0, the name as
    // its 64-byte block.
    virtual void WriteToStream(LStream& stream) const;

    // The nine fields under the keys of string list 10170 (items 1-9); the cell grid of a
    // meta-chunked header has no value-list form.
    virtual void WriteToValueList(TValueList& values) const;
    // A numeric field whose key is missing keeps its value; the name is replaced by the text
    // under key 9 cut to 62 characters (a 63-byte copy with its length byte), or emptied without
    // it. Gives whether the version key was present.
    virtual bool ReadFromValueList(const TValueList& values);

    // The byte forms behind the stream forms (kHeaderSize bytes).
    void ReadFromBytes(const uint8_t* bytes);
    void WriteToBytes(uint8_t* outBytes) const;

    // The name's text (its length byte capped at 63), and setting it cut to 63 characters.
    std::string NameText() const;
    void SetName(const std::string& text);

    uint8_t version = 0;
    int32_t indexKind = 0;
    int16_t brightestMagnitude = 0;
    int16_t faintMagnitude = 0;
    int16_t rowCount = 0;
    int16_t columnCount = 0;
    int32_t indexOffset = 0;
    int32_t indexSize = 0;
    uint8_t name[64] = {};
};

// An identifier stamp: the low 16 bits of the microsecond counter (truncated toward zero) as its
// high half, the low 16 bits of the 32-bit tick clock as its low half.
uint32_t MakeUniqueStamp();
