#pragma once
// The base of the catalogue bodies whose positions come from a series block of the planet data
// file: the block's place in the file, read into memory the first time a computation asks for
// it, converted to native byte order once and kept at a fixed address for the body's life.

#include "bodies/planets/TStaticPlanet.h"

#include "platform/quicktime/MacTypes.h"

#include <cstdint>
#include <memory>

class LFile;
class TFileDataBlock;

// Raised for a series block whose place, directory or numbers do not fit it.
constexpr int32_t kDamagedSeriesBlockError = -4211;

class TStaticDataPlanet : public TStaticPlanet {
public:
    // A body for the builder's set-up: identifiers 0, no block until SetDataBlock.
    TStaticDataPlanet();
    // Reads the common body record, then the block position and length. Nothing is read from
    // the block itself. file is the planet data file, not owned; it must stay open while the
    // block may still be loaded (null: the block can never be loaded).
    TStaticDataPlanet(LStream& stream, LFile* file);
    ~TStaticDataPlanet() override;

    // The common body record, then the block position and length. When the stream is a file
    // stream the body is bound to the block as written there, so that GetSeriesData reads it
    // back from that file.
    void WriteToStream(LStream& stream, int32_t dataPosition,
                       int32_t dataLength) const override;

    // The block, loaded and converted on the first call; later calls return the same handle at
    // once. A block outside its file, a failed read or a refused conversion raises with a
    // message naming the body and the file, and leaves the body loadable again.
    Handle GetSeriesData();
    // Converts a freshly read block in place to native order. Raises kDamagedSeriesBlockError
    // for a non-finite number.
    virtual void ConvertSeriesData(Handle block) = 0;

    int32_t GetDataOffset() const { return mDataOffset; }
    int32_t GetDataLength() const { return mDataLength; }
    // The block's place in the file the builder writes.
    void SetDataBlock(int32_t dataOffset, int32_t dataLength);

protected:
    // Raises kDamagedSeriesBlockError with the body's name in front of what.
    [[noreturn]] void ThrowDamaged(const char* what) const;

private:
    void BindBlock(LFile* file) const;

    int32_t mDataOffset = 0;
    int32_t mDataLength = 0;
    // The block record: owned, rebound by WriteToStream.
    mutable std::unique_ptr<TFileDataBlock> mBlock;
    mutable LFile* mFile = nullptr; // not owned
};

// Byte-order helpers of the converters: the value at bytes, big-endian in, native out, in place.
void ConvertBigEndianDouble(unsigned char* bytes);
void ConvertBigEndianSInt16(unsigned char* bytes);
