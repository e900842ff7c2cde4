// Cached off-screen image files: a 28-byte big-endian header, then the pixels row by row.
#include "foundation/images/TOffscreenCacheFolder.h"

#include "foundation/files/LFileStream.h"
#include "foundation/streams/LDataStream.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

struct FileCloser {
    std::FILE* file;
    ~FileCloser()
    {
        if (file != nullptr)
            std::fclose(file);
    }
};

} // namespace

TOffscreenCacheFolder::TOffscreenCacheFolder(const char* folderPath)
{
    mPath[0] = '\0';
    if (folderPath == nullptr || std::strlen(folderPath) > 1023)
        return;
    std::strcpy(mPath, folderPath);
    std::error_code ec;
    std::filesystem::create_directory(mPath, ec); // an existing folder is no error
}

bool TOffscreenCacheFolder::JoinPath(const char* name, char (&outPath)[1024]) const
{
    if (name == nullptr || name[0] == '\0' || mPath[0] == '\0' || std::strchr(name, '/') != nullptr ||
        std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    const size_t folder = std::strlen(mPath);
    const size_t length = std::strlen(name);
    if (folder + length + 4 > 1023) // room for ".tmp"
        return false;
    std::memcpy(outPath, mPath, folder);
    std::memcpy(outPath + folder, name, length + 1);
    return true;
}

bool TOffscreenCacheFolder::WriteOffscreen(const char* name, GWorldPtr world) const
{
    char path[1024];
    if (world == nullptr || !JoinPath(name, path))
        return false;
    PixMapHandle map = GetGWorldPixMap(world);
    if (map == nullptr || *map == nullptr || (*map)->pixelSize != 32 || (*map)->baseAddr == nullptr)
        return false;
    const Rect& bounds = (*map)->bounds;
    const int64_t width = int64_t(bounds.right) - bounds.left;
    const int64_t height = int64_t(bounds.bottom) - bounds.top;
    const int64_t n = 4 * width * height;
    if (width < 0 || height < 0 || n > INT32_MAX || n != int64_t(PixMapRowBytes(**map)) * height)
        return false;

    uint8_t header[kOffscreenFileHeaderBytes];
    LDataStream headerStream(header, kOffscreenFileHeaderBytes);
    headerStream.WriteUInt32(kOffscreenFileMagic);
    headerStream.WriteSInt32(int32_t(width));
    headerStream.WriteSInt32(int32_t(height));
    headerStream.WriteSInt32(32);
    headerStream.WriteSInt32(int32_t(n));
    headerStream.WriteUInt32((*map)->pixelFormat);
    headerStream.WriteSInt32(0);

    const std::string temporary = std::string(path) + ".tmp";
    bool written = false;
    {
        FileCloser file{std::fopen(temporary.c_str(), "w+b")};
        if (file.file == nullptr)
            return false;
        LUnixFileStream stream(file.file);
        int32_t headerCount = kOffscreenFileHeaderBytes;
        int32_t pixelCount = int32_t(n);
        written = stream.PutBytes(header, headerCount) == 0 &&
                  headerCount == kOffscreenFileHeaderBytes &&
                  stream.PutBytes((*map)->baseAddr, pixelCount) == 0 && pixelCount == int32_t(n) &&
                  std::fflush(file.file) == 0;
    }
    std::error_code ec;
    if (written)
        std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool TOffscreenCacheFolder::ReadOffscreen(const char* name, GWorldPtr world) const
{
    char path[1024];
    if (world == nullptr || !JoinPath(name, path))
        return false;
    FileCloser file{std::fopen(path, "rb")};
    if (file.file == nullptr)
        return false;
    LUnixFileStream stream(file.file);
    const int64_t fileLength = stream.GetLength();
    uint8_t header[kOffscreenFileHeaderBytes];
    int32_t count = kOffscreenFileHeaderBytes;
    if (fileLength < kOffscreenFileHeaderBytes || stream.GetBytes(header, count) != 0 ||
        count != kOffscreenFileHeaderBytes)
        return false;
    LDataStream headerStream(header, kOffscreenFileHeaderBytes);
    if (headerStream.ReadUInt32() != kOffscreenFileMagic)
        return false;
    const int32_t width = headerStream.ReadSInt32();
    const int32_t height = headerStream.ReadSInt32();
    const int32_t bitsPerPixel = headerStream.ReadSInt32();
    const int32_t byteCount = headerStream.ReadSInt32();
    const uint32_t format = headerStream.ReadUInt32();
    if (width < 0 || height < 0 || bitsPerPixel < 0 || byteCount < 0 ||
        int64_t(byteCount) != int64_t(width) * height * (bitsPerPixel / 8))
        return false;
    PixMapHandle map = GetGWorldPixMap(world);
    if (map == nullptr || *map == nullptr || (*map)->pixelFormat != format)
        return false;
    const int64_t worldHeight = int64_t((*map)->bounds.bottom) - (*map)->bounds.top;
    if (worldHeight * int64_t(PixMapRowBytes(**map)) != byteCount || (*map)->baseAddr == nullptr)
        return false;
    // The whole of the pixels must be there before the world is touched.
    if (fileLength != int64_t(kOffscreenFileHeaderBytes) + byteCount)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(byteCount));
    int32_t pixelCount = byteCount;
    if (stream.GetBytes(pixels.data(), pixelCount) != 0 || pixelCount != byteCount)
        return false;
    std::memcpy((*map)->baseAddr, pixels.data(), pixels.size());
    return true;
}
