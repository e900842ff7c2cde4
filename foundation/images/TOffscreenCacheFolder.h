#pragma once
// A folder of cached off-screen images: each one a raw file under a name the caller chooses,
// read back into a world of the same byte count and pixel format.

#include "platform/quicktime/draw/QDDrawing.h"

#include <cstdint>

constexpr uint32_t kOffscreenFileMagic = 0x002535C0;
constexpr int32_t kOffscreenFileHeaderBytes = 28;

class TOffscreenCacheFolder {
public:
    // The folder's path, ending with a separator (at most 1023 bytes; a longer one is cut to
    // nothing, so that every name is refused). The folder is made when it is missing.
    explicit TOffscreenCacheFolder(const char* folderPath);

    // Writes the world (32 bits a pixel, rows without padding) through "name.tmp", renamed once
    // every byte is written. False for a null world, an empty name, a name holding "/" or equal
    // to "." or "..", or a joined path over 1023 bytes.
    bool WriteOffscreen(const char* name, GWorldPtr world) const;
    // Fills the world's pixels from the file; false, with the pixels untouched, when the file
    // fails any check (magic, sizes, byte count, format, length).
    bool ReadOffscreen(const char* name, GWorldPtr world) const;

    const char* Path() const { return mPath; }

private:
    bool JoinPath(const char* name, char (&outPath)[1024]) const;

    char mPath[1024];
};
