#pragma once
// The base of every image kept ready for drawing: the file it came from, its OpenGL texture
// object, when it was last asked for, its byte size as counted against the texture budget, a
// state code and its bounds. It also loads DDS (block-compressed) files.

#include "math/Points.h"
#include "platform/quicktime/Files.h"

#include <cstdint>

// State codes: nothing held yet, and purged by the budget. Any other non-zero state is the error
// of the last failed load.
constexpr int16_t kTextureNotLoaded = 24323;
constexpr int16_t kTexturePurged = 24324;

class TTextureBase {
public:
    TTextureBase();
    virtual ~TTextureBase() = default;
    TTextureBase(const TTextureBase&) = delete;
    TTextureBase& operator=(const TTextureBase&) = delete;

    // Runs first in a purge (empty in every texture of the program so far).
    virtual void OnPurge() = 0;
    // Releases the image; the budget calls it on the least recently used textures.
    virtual void Purge() = 0;
    // True while a GL texture object exists.
    virtual bool IsLoaded() const;

    // True when the file's name ends in "dds" in any case (no dot needed).
    static bool IsDDSFile(const FSSpec& file);
    // Loads the file as a compressed GL texture; true on success. Without texture compression
    // false and nothing changes. While an image is held the answer is true, whatever the file.
    bool LoadDDSFile(const FSSpec& file);

    FSSpec mFile;
    uint32_t mTextureName = 0;
    double mLastUse = 0.0;
    double mByteSize = 0.0;
    int16_t mState = kTextureNotLoaded;
    TRect16 mBounds;
};
