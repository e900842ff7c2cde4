// Texture upload and image import.
#include "render/texture/TextureUpload.h"

#include "framework/draw/DrawingSavers.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/texture/TextureNames.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace {

GraphicsImportComponent sJPEGImporter = nullptr;

uint32_t FormatOf(const PixMap& map)
{
    return map.pixelFormat != 0 ? map.pixelFormat : uint32_t(map.pixelSize);
}

bool Is32(uint32_t format) { return format == kBGRAPixelFormat || format == FourCC("RGBA"); }
bool Is16Alpha(uint32_t format) { return format == kL555PixelFormat || format == FourCC("5551"); }

// The map's pixels when it is one of the formats the pixel operations take, unpadded.
bool Unpadded(PixMapHandle map, uint8_t*& outPixels, size_t& outCount, bool& outIs32)
{
    if (map == nullptr || *map == nullptr || !LockPixels(map))
        return false;
    const PixMap& m = **map;
    const uint32_t format = FormatOf(m);
    if (!Is32(format) && !Is16Alpha(format))
        return false;
    outIs32 = Is32(format);
    const int64_t width = int64_t(m.bounds.right) - m.bounds.left;
    const int64_t height = int64_t(m.bounds.bottom) - m.bounds.top;
    const int64_t rowBytes = PixMapRowBytes(m);
    if (width <= 0 || height <= 0 || (outIs32 ? 32 : 16) * width * height / 8 != rowBytes * height)
        return false;
    outPixels = reinterpret_cast<uint8_t*>(m.baseAddr);
    outCount = size_t(width * height);
    return outPixels != nullptr;
}

template <typename Word>
Word Load(const uint8_t* p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

template <typename Word>
void Store(uint8_t* p, Word w)
{
    std::memcpy(p, &w, sizeof w);
}

bool IsJPEGName(const FSSpec& file)
{
    const std::string name(reinterpret_cast<const char*>(file.name + 1), file.name[0]);
    return name.find(".jpg") != std::string::npos || name.find(".NCI") != std::string::npos;
}

} // namespace

int32_t RoundTextureSize(int32_t value, int32_t cap)
{
    int64_t p = 1;
    while (p * 2 <= value)
        p *= 2;
    if (p >= cap)
        return cap;
    return (2 * p - value < value - p) ? int32_t(2 * p) : int32_t(p);
}

bool CreateARGBOffscreen(int32_t width, int32_t height, GWorldPtr& outWorld, bool shrink,
                         bool border)
{
    if (width <= 0 || height <= 0)
        return false;
    StDrawingPortSaver saver;
    outWorld = nullptr;
    if (shrink) {
        const double budget = 2.0 * double(gTextureBudgetSide) * double(gTextureBudgetSide);
        const double aspect = double(width) / double(height);
        const double s = std::sqrt(budget / aspect);
        const double capWidth = std::min(aspect * s, 4096.0);
        const int32_t widthCap = RoundTextureSize(int32_t(capWidth), 4096);
        const int32_t heightCap = RoundTextureSize(int32_t(std::min(s, 4096.0)), 4096);
        width = RoundTextureSize(width, widthCap);
        height = RoundTextureSize(height, heightCap);
    }
    if (width > kMaxWorldSide - 2 || height > kMaxWorldSide - 2)
        return false;
    Rect bounds{0, 0, int16_t(height), int16_t(width)};
    int32_t rowWidth = width;
    if (border) {
        bounds = Rect{-1, -1, int16_t(height + 1), int16_t(width + 1)};
        rowWidth = width + 2;
    }
    const int32_t rows = int32_t(bounds.bottom) - bounds.top;
    // Zeroed: a failed decode leaves transparent black, never stale memory.
    auto* buffer = new (std::nothrow) uint8_t[size_t(rows + 1) * 4 * size_t(rowWidth)]();
    if (buffer == nullptr)
        return false;
    GWorldPtr world = nullptr;
    if (NewGWorldFromPtr(&world, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0,
                         reinterpret_cast<Ptr>(buffer), 4 * rowWidth) != noErr ||
        world == nullptr) {
        delete[] buffer;
        return false;
    }
    AdoptOffscreenBuffer(world, buffer);
    outWorld = world;
    return true;
}

OSErr LoadImageTexture(const FSSpec& file, GWorldPtr& outWorld, FPoint& outNaturalSize,
                       bool thumbnail, bool& ioRectangle)
{
    outWorld = nullptr;
    StDrawingPortSaver saver;
    GraphicsImportComponent importer = nullptr;
    bool ownImporter = false;
    OSErr result = noErr;
    if (IsJPEGName(file)) {
        if (sJPEGImporter == nullptr &&
            OpenADefaultComponent(GraphicsImporterComponentType, kQTFileTypeJPEG, &sJPEGImporter) !=
                noErr)
            sJPEGImporter = nullptr;
        if (sJPEGImporter == nullptr)
            return fnfErr;
        importer = sJPEGImporter;
        result = GraphicsImportSetDataFile(importer, &file);
    } else {
        result = GetGraphicsImporterForFile(&file, &importer);
        ownImporter = result == noErr;
    }
    auto close = [&] {
        if (ownImporter)
            CloseComponent(importer);
    };
    if (result != noErr) {
        close();
        return result;
    }
    Rect natural{};
    result = GraphicsImportGetNaturalBounds(importer, &natural);
    if (result != noErr) {
        close();
        return result;
    }
    const int32_t width = natural.right - natural.left;
    const int32_t height = natural.bottom - natural.top;
    outNaturalSize = FPoint{float(height), float(width)};
    if (int64_t(width) * height <= 0) {
        close();
        ThrowError(err_AssertFailed);
    }
    double workWidth = width, workHeight = height;
    if (thumbnail) {
        const double f = std::clamp(125.0 / (double(width) + double(height)), 0.2, 1.0);
        workWidth *= f;
        workHeight *= f;
    }
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    if (ioRectangle && (drawer == nullptr || !drawer->HasTextureRectangle()))
        ioRectangle = false;
    if (!CreateARGBOffscreen(int32_t(workWidth), int32_t(workHeight), outWorld, !ioRectangle,
                             false)) {
        close();
        return fnfErr;
    }
    PixMapHandle map = GetGWorldPixMap(outWorld);
    if (!LockPixels(map)) {
        close();
        return memFullErr;
    }
    const PixMap& m = **map;
    MatrixRecord matrix;
    SetIdentityMatrix(&matrix);
    const double sx = double(m.bounds.right - m.bounds.left) / width;
    const double sy = double(m.bounds.bottom - m.bounds.top) / height;
    ScaleMatrix(&matrix, Fixed(std::lround(sx * 65536.0)), Fixed(std::lround(sy * 65536.0)), 0, 0);
    result = GraphicsImportSetMatrix(importer, &matrix);
    if (result == noErr)
        result = GraphicsImportSetGWorld(importer, outWorld, nullptr);
    if (result == noErr)
        result = GraphicsImportSetQuality(importer, codecLosslessQuality);
    // The draw's result counts: a file that does not decode must not become a texture.
    if (result == noErr)
        result = GraphicsImportDraw(importer);
    UnlockPixels(map);
    close();
    return result;
}

OSErr LoadTextureFile(const FSSpec& file, uint32_t& ioTextureName, FPoint& outNaturalSize,
                      bool mipmaps, bool thumbnail, bool subtractMean, int32_t& outBytes,
                      bool& ioRectangle)
{
    outBytes = 0;
    GWorldPtr world = nullptr;
    OSErr imageResult = noErr;
    try {
        imageResult = LoadImageTexture(file, world, outNaturalSize, thumbnail, ioRectangle);
        ThrowIfError(imageResult);
        PixMapHandle map = GetGWorldPixMap(world);
        ThrowIfNil(map);
        if (subtractMean)
            SubtractMeanColour(map);
        SetAlphaFromPixels(map, false);
        const auto isPower = [](float v) {
            const int32_t i = int32_t(v);
            return RoundTextureSize(i, std::numeric_limits<int32_t>::max()) == i;
        };
        if (mipmaps && ioRectangle && isPower(outNaturalSize.h) && isPower(outNaturalSize.v))
            ioRectangle = false;
        ThrowIfNot(UploadTexture(mipmaps, map, ioTextureName, ioRectangle, false));
        const PixMap& m = **map;
        outBytes = (int32_t(m.bounds.right) - m.bounds.left) * (int32_t(m.bounds.bottom) - m.bounds.top) * 4;
        DisposeOffscreen(world);
        return noErr;
    } catch (const LException&) {
        DisposeOffscreen(world);
        return imageResult != noErr ? imageResult : fnfErr;
    }
}

bool GetGLPixelFormat(PixMapHandle map, uint32_t& outType, uint32_t& outFormat)
{
    outType = 0;
    outFormat = 0;
    if (map == nullptr || *map == nullptr)
        return false;
    const uint32_t format = FormatOf(**map);
    if (format == kBGRAPixelFormat) {
        outType = GL_UNSIGNED_BYTE;
        outFormat = GL_BGRA;
        return true;
    }
    if (Is16Alpha(format)) {
        // Bit 15 alpha, then 5, 5, 5: read as 16-bit words, never as bytes.
        outType = GL_UNSIGNED_SHORT_1_5_5_5_REV;
        outFormat = GL_BGRA;
        return true;
    }
    return false;
}

bool UploadTexture(bool mipmaps, PixMapHandle map, uint32_t& ioTextureName, bool rectangle,
                   bool /*keepByteOrder: nothing is ever swapped*/)
{
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    if (rectangle) {
        mipmaps = false;
        if (drawer == nullptr || !drawer->HasTextureRectangle())
            return false;
    }
    if (map == nullptr || *map == nullptr || !LockPixels(map))
        return false;
    const PixMap& m = **map;
    const int32_t width = int32_t(m.bounds.right) - m.bounds.left;
    const int32_t height = int32_t(m.bounds.bottom) - m.bounds.top;
    uint32_t type = 0, format = 0;
    if (width <= 0 || height <= 0 || !GetGLPixelFormat(map, type, format))
        return false;
    const GLenum target = rectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
    bool isNew = false;
    if (ioTextureName == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        ioTextureName = name;
        isNew = true;
    }
    if (drawer != nullptr) {
        drawer->BindTexture(ioTextureName, rectangle);
    } else {
        glBindTexture(target, ioTextureName);
        NoteTextureNamesChanged();
    }
    const GLint internal = GetScreenDepth() > 30 ? GL_RGBA8 : GL_RGBA;
    const uint32_t bytesPerPixel = uint32_t(m.pixelSize) / 8;
    const GLint rowPixels = bytesPerPixel != 0 ? GLint(PixMapRowBytes(m) / bytesPerPixel) : 0;

    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels == width ? 0 : rowPixels);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const GLint clamp = drawer != nullptr ? GLint(drawer->GetClampMode()) : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, clamp);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, clamp);
    const void* pixels = m.baseAddr;
    if (mipmaps) {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        gluBuild2DMipmaps(target, internal, width, height, format, type, pixels);
    } else {
        GLint oldWidth = 0, oldHeight = 0, oldFormat = 0;
        if (!isNew) {
            glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &oldWidth);
            glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &oldHeight);
            glGetTexLevelParameteriv(target, 0, GL_TEXTURE_INTERNAL_FORMAT, &oldFormat);
        }
        if (!isNew && oldWidth == width && oldHeight == height && oldFormat == internal)
            glTexSubImage2D(target, 0, 0, 0, width, height, format, type, pixels);
        else
            glTexImage2D(target, 0, internal, width, height, 0, format, type, pixels);
    }
    glPopClientAttrib();
    return true;
}

bool SubtractMeanColour(PixMapHandle map)
{
    uint8_t* pixels = nullptr;
    size_t count = 0;
    bool is32 = false;
    if (!Unpadded(map, pixels, count, is32))
        return false;
    double sums[3] = {0, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        if (is32) {
            const auto v = Load<uint32_t>(pixels + 4 * i);
            sums[0] += (v >> 16) & 0xFF;
            sums[1] += (v >> 8) & 0xFF;
            sums[2] += v & 0xFF;
        } else {
            const auto v = Load<uint16_t>(pixels + 2 * i);
            sums[0] += (v >> 10) & 31;
            sums[1] += (v >> 5) & 31;
            sums[2] += v & 31;
        }
    }
    const double scale = 1.0 / (double(count) * (is32 ? 256.0 : 32.0));
    TGLColour mean(float(sums[0] * scale), float(sums[1] * scale), float(sums[2] * scale), 1.0f);
    RGBColor rgb;
    mean.GetRGBColor(&rgb);
    for (size_t i = 0; i < count; ++i) {
        if (is32) {
            const uint32_t m = uint32_t(rgb.red >> 8) << 16 | uint32_t(rgb.green >> 8) << 8 |
                               uint32_t(rgb.blue >> 8);
            const auto v = Load<uint32_t>(pixels + 4 * i);
            uint32_t out = v & 0xFF000000;
            for (int shift : {16, 8, 0}) {
                const int32_t c = int32_t((v >> shift) & 0xFF) - int32_t((m >> shift) & 0xFF);
                out |= uint32_t(c > 0 ? c : 0) << shift;
            }
            Store(pixels + 4 * i, out);
        } else {
            const uint32_t m = uint32_t(rgb.red >> 11) << 10 | uint32_t(rgb.green >> 11) << 5 |
                               uint32_t(rgb.blue >> 11);
            const auto v = Load<uint16_t>(pixels + 2 * i);
            uint32_t out = v & 0x8000;
            for (int shift : {10, 5, 0}) {
                const int32_t c = int32_t((v >> shift) & 31) - int32_t((m >> shift) & 31);
                out |= uint32_t(c > 0 ? c : 0) << shift;
            }
            Store(pixels + 2 * i, uint16_t(out));
        }
    }
    return true;
}

bool SetAlphaFromPixels(PixMapHandle map, bool byBrightness)
{
    uint8_t* pixels = nullptr;
    size_t count = 0;
    bool is32 = false;
    if (!Unpadded(map, pixels, count, is32))
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (is32) {
            const auto v = Load<uint32_t>(pixels + 4 * i);
            const uint32_t colour = v & 0x00FFFFFF;
            uint32_t alpha;
            if (byBrightness)
                alpha = (((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF)) / 3;
            else
                alpha = colour != 0 ? 255 : 0;
            Store(pixels + 4 * i, colour | alpha << 24);
        } else {
            const auto v = Load<uint16_t>(pixels + 2 * i);
            const uint32_t colour = v & 0x7FFF;
            bool opaque;
            if (byBrightness)
                opaque = ((v >> 10) & 31) + ((v >> 5) & 31) + (v & 31) > 46;
            else
                opaque = colour != 0;
            Store(pixels + 2 * i, uint16_t(colour | (opaque ? 0x8000 : 0)));
        }
    }
    return true;
}

bool InvertPixels(PixMapHandle map)
{
    if (map == nullptr || *map == nullptr || !LockPixels(map))
        return false;
    const PixMap& m = **map;
    const uint32_t format = FormatOf(m);
    const bool is32 = Is32(format);
    if (!is32 && !Is16Alpha(format) && format != kL565PixelFormat)
        return false;
    const uint32_t size = is32 ? 32 : 16;
    const uint64_t rowBytes = PixMapRowBytes(m);
    const int64_t height = int64_t(m.bounds.bottom) - m.bounds.top;
    if ((rowBytes * 8) % size != 0 || height <= 0 || m.baseAddr == nullptr)
        return false;
    auto* bytes = reinterpret_cast<uint8_t*>(m.baseAddr);
    const uint64_t total = rowBytes * uint64_t(height);
    for (uint64_t i = 0; i < total; ++i)
        bytes[i] = uint8_t(~bytes[i]);
    return true;
}
