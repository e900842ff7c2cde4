// The DDS reader: the header checked, the data read within the file's length, and as many levels
// uploaded as the data read holds.
#include "render/texture/DDSTexture.h"

#include "foundation/files/FileSpecs.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/texture/TextureNames.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

namespace {

constexpr uint32_t kMagic = 0x20534444u; // "DDS "
constexpr std::streamoff kHeaderEnd = 128;

uint32_t ReadLittle32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

int16_t Saturate16(uint32_t value)
{
    return int16_t(std::min<uint32_t>(value, 32767u));
}

struct TDXTFormat {
    GLenum internalFormat;
    uint32_t blockBytes;
    uint32_t bufferFactor;
};

bool FormatForCode(uint32_t code, TDXTFormat& outFormat)
{
    if (code == 0x31545844u) // "DXT1"
        outFormat = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8, 2};
    else if (code == 0x33545844u) // "DXT3"
        outFormat = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16, 4};
    else if (code == 0x35545844u) // "DXT5"
        outFormat = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16, 4};
    else
        return false;
    return true;
}

// The number of levels of a full chain from the larger side down to 1.
uint32_t FullChainLevels(uint32_t width, uint32_t height)
{
    uint32_t side = std::max(width, height);
    uint32_t levels = 1;
    while (side > 1) {
        side /= 2;
        ++levels;
    }
    return levels;
}

bool sCompressionDecided = false;
bool sCompressionSupported = false;

} // namespace

uint64_t DDSLevelBytes(uint32_t width, uint32_t height, uint32_t blockBytes)
{
    width = std::max(width, 1u);
    height = std::max(height, 1u);
    return ((uint64_t(width) + 3) / 4) * ((uint64_t(height) + 3) / 4) * blockBytes;
}

OSErr LoadDDSTexture(const FSSpec& file, uint32_t& outTextureName, int16_t outSize[2],
                     bool mipmapsWanted, int32_t& ioCompressedBytes)
{
    // 1 and 2: the path, then the file.
    char path[1024];
    if (const OSErr error = FSSpecToPath(file, path, sizeof path); error != noErr)
        return error;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fnfErr;
    in.seekg(0, std::ios::end);
    const std::streamoff fileLength = in.tellg();
    in.seekg(0, std::ios::beg);

    // 3 and 4: the magic and the header.
    uint8_t bytes[kHeaderEnd] = {};
    if (!in.read(reinterpret_cast<char*>(bytes), 4) || ReadLittle32(bytes) != kMagic)
        return kDDSBadFileErr;
    if (!in.read(reinterpret_cast<char*>(bytes + 4), kHeaderEnd - 4))
        return kDDSBadFileErr;
    TDDSHeader header;
    header.height = ReadLittle32(bytes + 12);
    header.width = ReadLittle32(bytes + 16);
    header.linearSize = ReadLittle32(bytes + 20);
    header.mipmapCount = ReadLittle32(bytes + 28);
    header.fourCC = ReadLittle32(bytes + 84);
    outSize[0] = Saturate16(header.height);
    outSize[1] = Saturate16(header.width);
    TDXTFormat format;
    if (!FormatForCode(header.fourCC, format))
        return kDDSBadFormatErr;

    // 5: the data, never more than the file holds.
    if (header.linearSize == 0)
        return kDDSBadFileErr;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (header.width == 0 || header.height == 0 || maxSide <= 0 ||
        header.width > uint32_t(maxSide) || header.height > uint32_t(maxSide))
        return kDDSBadFileErr;
    const uint64_t wanted = header.mipmapCount > 1
                                ? uint64_t(header.linearSize) * format.bufferFactor
                                : uint64_t(header.linearSize);
    const uint64_t available = fileLength > kHeaderEnd ? uint64_t(fileLength - kHeaderEnd) : 0;
    const uint64_t toRead = std::min(wanted, available);
    if (DDSLevelBytes(header.width, header.height, format.blockBytes) > toRead)
        return kDDSBadFileErr;
    std::vector<uint8_t> data;
    try {
        data.resize(size_t(toRead));
    } catch (const std::bad_alloc&) {
        return OSErr(-41); // no memory for the pixel data
    }
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(toRead));
    const uint64_t read = uint64_t(std::max<std::streamsize>(in.gcount(), 0));
    in.close();
    if (DDSLevelBytes(header.width, header.height, format.blockBytes) > read)
        return kDDSBadFileErr;

    // 6: the texture object.
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    NoteTextureNamesChanged();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    header.mipmapCount != 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const TOpenGLDrawer* drawer = GetOpenGLRenderer();
    const GLint wrap = drawer != nullptr && drawer->HasMirroredRepeat() ? GL_MIRRORED_REPEAT
                                                                         : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);

    // 7: the levels that fit in what was read, at most the full chain.
    const uint32_t asked = header.mipmapCount != 0 && mipmapsWanted ? header.mipmapCount : 1;
    const uint32_t levels = std::min(asked, FullChainLevels(header.width, header.height));
    uint32_t width = header.width;
    uint32_t height = header.height;
    uint64_t offset = 0;
    GLint lastLevel = 0;
    for (uint32_t level = 0; level < levels; ++level) {
        const uint64_t size = DDSLevelBytes(width, height, format.blockBytes);
        if (offset + size > read)
            break;
        glext::glCompressedTexImage2D(GL_TEXTURE_2D, GLint(level), format.internalFormat,
                                      GLsizei(std::max(width, 1u)), GLsizei(std::max(height, 1u)),
                                      0, GLsizei(size), data.data() + offset);
        lastLevel = GLint(level);
        offset += size;
        width /= 2;
        height /= 2;
    }
    // A texture that asks for mipmaps but holds fewer levels would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastLevel);

    // 8: the driver's size of level 0.
    GLint compressed = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &compressed);
    if (compressed == 1) {
        GLint bytesHeld = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &bytesHeld);
        if (bytesHeld > 0)
            ioCompressedBytes = bytesHeld;
    }
    outTextureName = name;
    return noErr;
}

bool IsTextureCompressionSupported()
{
    if (sCompressionDecided)
        return sCompressionSupported;
    if (!gOpenGLReady)
        return false;
    const char* extensions = glext::ReadGLString(GL_EXTENSIONS);
    sCompressionSupported =
        extensions != nullptr && std::strstr(extensions, "GL_ARB_texture_compression") != nullptr;
    sCompressionDecided = true;
    return sCompressionSupported;
}

void ForgetTextureCompressionSupport()
{
    sCompressionDecided = false;
    sCompressionSupported = false;
}
