// Graphics importers over Qt's image codecs.
#include "platform/quicktime/draw/QDImport.h"
#include "platform/quicktime/draw/QDComponent.h"
#include "platform/quicktime/MacMemory.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int32_t kMaxImageSide = 32767;
constexpr int64_t kMaxImagePixels = int64_t(1) << 28;

bool PathOf(const FSSpec* file, std::string& outPath)
{
    if (file == nullptr)
        return false;
    char buffer[1024];
    if (FSSpecToNativePathName(file, buffer, int32_t(sizeof buffer), kFSSpecFullPath) != noErr)
        return false;
    outPath = buffer;
    return true;
}

bool FileExists(const std::string& path)
{
    return !path.empty() && QFile::exists(QString::fromStdString(path));
}

void PrepareReader(const GraphicsImporter& importer, QImageReader& reader)
{
    reader.setFileName(QString::fromStdString(importer.path));
    if (importer.forceJPEG) {
        reader.setFormat("jpeg");
        reader.setDecideFormatFromContent(false);
    } else {
        reader.setDecideFormatFromContent(true);
    }
}

// True when the bytes are a picture file of the program: 512 zero bytes, then a picture.
bool IsPictureFile(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < size_t(kPictureFileHeaderBytes + kPictureHeaderBytes))
        return false;
    for (int i = 0; i < kPictureFileHeaderBytes; ++i)
        if (bytes[size_t(i)] != 0)
            return false;
    return CheckPictureBytes(bytes.data() + kPictureFileHeaderBytes,
                             bytes.size() - kPictureFileHeaderBytes, nullptr, nullptr) == noErr;
}

// Reads a file that may be a picture file (bounded by the picture limits plus the 512 bytes).
bool ReadPictureFileBytes(const std::string& path, std::vector<uint8_t>& outBytes)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < kPictureFileHeaderBytes + kPictureHeaderBytes ||
        size > kPictureFileHeaderBytes + kPictureHeaderBytes + kMaxPicturePixels * 4)
        return false;
    outBytes.resize(size_t(size));
    if (file.read(reinterpret_cast<char*>(outBytes.data()), size) != size)
        return false;
    return IsPictureFile(outBytes);
}

uint32_t LittleEndian(const std::vector<uint8_t>& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | (at + size_t(i) < bytes.size() ? bytes[at + size_t(i)] : 0);
    return value;
}

// The fewest bytes a file of the format needs for the pixels it claims, from what each format
// must spend at least: a raw format its rows, a run-length one a code per run of at most 128
// (TGA) or a skip of at most 255 x 255 pixels (BMP), PNG a filter byte per row at deflate's best
// ratio (1032:1), JPEG a bit per 8 x 8 block, GIF a 12-bit code per 4096 pixels. 0 for formats
// without such a floor (vector images, codecs that can spend no bits on a plain image).
int64_t FewestBytesFor(const QByteArray& format, const std::vector<uint8_t>& head, int64_t width,
                       int64_t height)
{
    const int64_t pixels = width * height;
    if (format == "png")
        return height * (1 + (width + 7) / 8) / 1032;
    if (format == "jpeg" || format == "jpg")
        return ((width + 7) / 8) * ((height + 7) / 8) / 8;
    if (format == "gif")
        return pixels / 2731;
    if (format == "bmp") {
        const uint32_t headerSize = LittleEndian(head, 14, 4);
        const uint32_t bits = headerSize == 12 ? LittleEndian(head, 24, 2) : LittleEndian(head, 28, 2);
        const uint32_t compression = headerSize == 12 ? 0 : LittleEndian(head, 30, 4);
        if (compression == 0 || compression == 3 || compression == 6)
            return ((width * std::max<uint32_t>(bits, 1) + 31) / 32) * 4 * height;
        if (compression == 1 || compression == 2)
            return pixels / (255 * 255) * 4;
        return 0;
    }
    if (format == "pbm" || format == "pgm" || format == "ppm") {
        const char kind = head.size() > 1 ? char(head[1]) : '0';
        switch (kind) {
        case '1': case '2': return pixels;      // a digit a sample
        case '3': return pixels * 3;
        case '4': return (width + 7) / 8 * height;
        case '5': return pixels;
        case '6': return pixels * 3;
        default: return 0;
        }
    }
    if (format == "tga") {
        const uint8_t type = head.size() > 2 ? head[2] : 0;
        const int64_t pixelBytes = std::max<int64_t>((head.size() > 16 ? head[16] : 8) / 8, 1);
        if (type >= 1 && type <= 3)
            return pixels * pixelBytes;
        if (type >= 9 && type <= 11)
            return pixels / 128 * (1 + pixelBytes);
        return 0;
    }
    if (format == "xbm")
        return (width + 7) / 8 * height * 3; // "0x0" at the least for each byte
    if (format == "xpm")
        return pixels;
    return 0;
}

// True when the file holds at least the bytes its format needs for the size it claims: a
// header that claims a huge image over a few bytes is refused before anything is decoded.
bool BytesCanHoldPixels(const std::string& path, const QByteArray& format, int64_t width, int64_t height)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(64);
    const std::vector<uint8_t> head(start.begin(), start.end());
    return file.size() >= FewestBytesFor(format.toLower(), head, width, height);
}

// The picture inside a 'PICT' importer's data as a QImage (0xFFRRGGBB).
OSErr PictureDataImage(const GraphicsImporter& importer, QImage& outImage)
{
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!importer.pictureData ||
        !DecodePictureBytes(importer.data.data() + kPictureFileHeaderBytes,
                            importer.data.size() - kPictureFileHeaderBytes, width, height, pixels))
        return codecBadDataErr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return memFullErr;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.data() + size_t(y) * size_t(width), size_t(width) * 4);
    outImage = image;
    return noErr;
}

OSErr NaturalSize(const GraphicsImporter& importer, int32_t& outWidth, int32_t& outHeight)
{
    if (importer.pictureData) {
        Rect frame;
        if (CheckPictureBytes(importer.data.data() + kPictureFileHeaderBytes,
                              importer.data.size() - kPictureFileHeaderBytes, &frame,
                              nullptr) != noErr)
            return codecBadDataErr;
        outWidth = int32_t(frame.right) - frame.left;
        outHeight = int32_t(frame.bottom) - frame.top;
        return noErr;
    }
    if (!FileExists(importer.path))
        return fnfErr;
    QImageReader reader;
    PrepareReader(importer, reader);
    if (!reader.canRead())
        return importer.forceJPEG ? codecBadDataErr : cantFindHandler;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return codecBadDataErr;
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide ||
        int64_t(size.width()) * size.height() > kMaxImagePixels)
        return memFullErr;
    if (!BytesCanHoldPixels(importer.path, importer.forceJPEG ? QByteArray("jpeg") : reader.format(),
                            size.width(), size.height()))
        return codecBadDataErr;
    outWidth = size.width();
    outHeight = size.height();
    return noErr;
}

double FixedToDouble(Fixed value) { return double(value) / 65536.0; }

uint16_t Pack555(uint32_t argb, bool alphaBit)
{
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return uint16_t(((alphaBit && (argb >> 24) < 128) ? 0 : 0x8000) | (r >> 3) << 10 |
                    (g >> 3) << 5 | (b >> 3));
}

uint16_t Pack565(uint32_t argb)
{
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Writes one premultiplied 0xAARRGGBB pixel into the map at byte row `row`, column `x`.
void PutPixel(const PixMap& map, uint8_t* row, int x, uint32_t argb)
{
    switch (map.pixelFormat) {
    case FourCC("RGBA"): {
        uint8_t* p = row + 4 * x;
        p[0] = uint8_t(argb >> 16);
        p[1] = uint8_t(argb >> 8);
        p[2] = uint8_t(argb);
        p[3] = uint8_t(argb >> 24);
        return;
    }
    case FourCC("L555"): {
        const uint16_t v = Pack555(argb, false);
        std::memcpy(row + 2 * x, &v, 2);
        return;
    }
    case FourCC("5551"): {
        const uint16_t v = Pack555(argb, true);
        std::memcpy(row + 2 * x, &v, 2);
        return;
    }
    case FourCC("L565"): {
        const uint16_t v = Pack565(argb);
        std::memcpy(row + 2 * x, &v, 2);
        return;
    }
    case 8: {
        const RGBColor colour{uint16_t(((argb >> 16) & 0xFF) * 257), uint16_t(((argb >> 8) & 0xFF) * 257),
                              uint16_t((argb & 0xFF) * 257)};
        row[x] = uint8_t(ColorTableIndex(map.pmTable, colour));
        return;
    }
    default: std::memcpy(row + 4 * x, &argb, 4); return;
    }
}

} // namespace

void SetIdentityMatrix(MatrixRecord* matrix)
{
    if (matrix == nullptr)
        return;
    std::memset(matrix, 0, sizeof *matrix);
    matrix->matrix[0][0] = fixed1;
    matrix->matrix[1][1] = fixed1;
    matrix->matrix[2][2] = 1 << 30; // 2.30 in the last column
}

void ScaleMatrix(MatrixRecord* matrix, Fixed scaleX, Fixed scaleY, Fixed aboutX, Fixed aboutY)
{
    if (matrix == nullptr)
        return;
    const double sx = FixedToDouble(scaleX), sy = FixedToDouble(scaleY);
    const double ax = FixedToDouble(aboutX), ay = FixedToDouble(aboutY);
    for (int row = 0; row < 3; ++row) {
        const double x = FixedToDouble(matrix->matrix[row][0]);
        const double y = FixedToDouble(matrix->matrix[row][1]);
        double nx = x * sx, ny = y * sy;
        if (row == 2) {
            nx += ax - ax * sx;
            ny += ay - ay * sy;
        }
        matrix->matrix[row][0] = Fixed(std::lround(nx * 65536.0));
        matrix->matrix[row][1] = Fixed(std::lround(ny * 65536.0));
    }
}

OSErr GetGraphicsImporterForFile(const FSSpec* file, GraphicsImportComponent* out)
{
    if (out == nullptr)
        return paramErr;
    *out = nullptr;
    std::string path;
    if (!PathOf(file, path) || !FileExists(path))
        return fnfErr;
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    std::vector<uint8_t> pictureBytes;
    const bool pictureFile = !reader.canRead() && ReadPictureFileBytes(path, pictureBytes);
    if (!reader.canRead() && !pictureFile)
        return cantFindHandler;
    auto* importer = new (std::nothrow) GraphicsImporter;
    if (importer == nullptr)
        return memFullErr;
    importer->path = path;
    importer->pictureData = pictureFile;
    importer->data = std::move(pictureBytes);
    SetIdentityMatrix(&importer->matrix);
    *out = importer;
    return noErr;
}

OSErr OpenADefaultComponent(OSType type, OSType subType, ComponentInstance* out)
{
    if (out == nullptr)
        return paramErr;
    *out = nullptr;
    const bool exporter = type == GraphicsExporterComponentType &&
                          (subType == kQTFileTypeJPEG || subType == kQTFileTypePNG ||
                           subType == kQTFileTypeTIFF || subType == kQTFileTypeBMP);
    const bool pictureImporter = type == GraphicsImporterComponentType && subType == kQTFileTypePicture;
    if (!exporter && !pictureImporter &&
        (type != GraphicsImporterComponentType || subType != kQTFileTypeJPEG))
        return cantFindHandler;
    auto* importer = new (std::nothrow) GraphicsImporter;
    if (importer == nullptr)
        return memFullErr;
    importer->exporter = exporter;
    importer->fileType = subType;
    importer->forceJPEG = !exporter && !pictureImporter;
    SetIdentityMatrix(&importer->matrix);
    *out = importer;
    return noErr;
}

OSErr GraphicsImportSetDataFile(GraphicsImportComponent importer, const FSSpec* file)
{
    if (importer == nullptr)
        return badComponentInstance;
    importer->path.clear();
    importer->useBounds = false;
    importer->pictureData = false;
    importer->data.clear();
    std::string path;
    if (!PathOf(file, path) || !FileExists(path))
        return fnfErr;
    importer->path = path;
    if (!importer->forceJPEG) {
        QImageReader reader(QString::fromStdString(path));
        if (!reader.canRead() && ReadPictureFileBytes(path, importer->data))
            importer->pictureData = true;
    }
    return noErr;
}

OSErr GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* outBounds)
{
    if (importer == nullptr)
        return badComponentInstance;
    if (outBounds == nullptr)
        return paramErr;
    int32_t width = 0, height = 0;
    const OSErr result = NaturalSize(*importer, width, height);
    if (result != noErr)
        return result;
    *outBounds = Rect{0, 0, int16_t(height), int16_t(width)};
    return noErr;
}

OSErr GraphicsImportSetMatrix(GraphicsImportComponent importer, const MatrixRecord* matrix)
{
    if (importer == nullptr)
        return badComponentInstance;
    if (matrix == nullptr)
        SetIdentityMatrix(&importer->matrix);
    else
        importer->matrix = *matrix;
    importer->useBounds = false;
    return noErr;
}

OSErr GraphicsImportSetBoundsRect(GraphicsImportComponent importer, const Rect* bounds)
{
    if (importer == nullptr)
        return badComponentInstance;
    if (bounds == nullptr)
        return paramErr;
    importer->bounds = *bounds;
    importer->useBounds = true;
    return noErr;
}

OSErr GraphicsImportSetGWorld(GraphicsImportComponent importer, CGrafPtr port, GDHandle)
{
    if (importer == nullptr)
        return badComponentInstance;
    importer->port = port;
    return noErr;
}

OSErr GraphicsImportSetQuality(GraphicsImportComponent importer, CodecQ quality)
{
    if (importer == nullptr)
        return badComponentInstance;
    importer->quality = quality;
    return noErr;
}

OSErr GraphicsImportDraw(GraphicsImportComponent importer)
{
    if (importer == nullptr)
        return badComponentInstance;
    if (importer->port == nullptr || importer->port->portPixMap.baseAddr == nullptr)
        return paramErr;
    int32_t width = 0, height = 0;
    const OSErr sizeResult = NaturalSize(*importer, width, height);
    if (sizeResult != noErr)
        return sizeResult;

    // Where the image lands, in the port's coordinates.
    double left, top, right, bottom;
    if (importer->useBounds) {
        left = importer->bounds.left;
        top = importer->bounds.top;
        right = importer->bounds.right;
        bottom = importer->bounds.bottom;
    } else {
        const auto& m = importer->matrix.matrix;
        left = FixedToDouble(m[2][0]);
        top = FixedToDouble(m[2][1]);
        right = left + width * FixedToDouble(m[0][0]);
        bottom = top + height * FixedToDouble(m[1][1]);
    }
    const long targetWidth = std::lround(right - left);
    const long targetHeight = std::lround(bottom - top);
    if (targetWidth <= 0 || targetHeight <= 0)
        return noErr;
    if (targetWidth > kMaxImageSide || targetHeight > kMaxImageSide ||
        int64_t(targetWidth) * targetHeight > kMaxImagePixels)
        return memFullErr;

    const bool smooth = importer->quality >= codecLosslessQuality;
    const QSize target{int(targetWidth), int(targetHeight)};
    QImage image;
    if (importer->pictureData) {
        if (const OSErr result = PictureDataImage(*importer, image); result != noErr)
            return result;
    } else {
        QImageReader reader;
        PrepareReader(*importer, reader);
        // JPEG decodes fastest at its target size; other codecs decode whole and scale after.
        const bool scaleInDecoder = reader.format() == "jpeg" || importer->forceJPEG;
        if (scaleInDecoder && target != QSize(width, height))
            reader.setScaledSize(target);
        if (!reader.read(&image) || image.isNull())
            return codecBadDataErr;
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return memFullErr;
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio,
                             smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    if (image.isNull())
        return memFullErr;

    const PixMap& map = importer->port->portPixMap;
    const int32_t originLeft = importer->port->portRect.left;
    const int32_t originTop = importer->port->portRect.top;
    const int32_t mapWidth = int32_t(map.bounds.right) - map.bounds.left;
    const int32_t mapHeight = int32_t(map.bounds.bottom) - map.bounds.top;
    const uint32_t rowBytes = PixMapRowBytes(map);
    const long x0 = std::lround(left) - originLeft;
    const long y0 = std::lround(top) - originTop;
    for (int y = 0; y < image.height(); ++y) {
        const long my = y0 + y;
        if (my < 0 || my >= mapHeight)
            continue;
        uint8_t* row = reinterpret_cast<uint8_t*>(map.baseAddr) + size_t(my) * rowBytes;
        const auto* source = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const long mx = x0 + x;
            if (mx < 0 || mx >= mapWidth)
                continue;
            PutPixel(map, row, int(mx), source[x]);
        }
    }
    return noErr;
}

OSErr CloseComponent(ComponentInstance importer)
{
    if (importer == nullptr)
        return badComponentInstance;
    delete importer;
    return noErr;
}

OSErr WriteImageFile(const char* path, const uint32_t* pixels, int32_t width, int32_t height,
                     int32_t rowBytes)
{
    if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0 ||
        int64_t(rowBytes) < int64_t(width) * 4 || int64_t(width) * height > kMaxImagePixels)
        return paramErr;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return memFullErr;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y),
                    reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * size_t(rowBytes),
                    size_t(width) * 4);
    QImageWriter writer(QString::fromUtf8(path));
    return writer.write(image) ? noErr : ioErr;
}

OSErr GraphicsImportGetAsPicture(GraphicsImportComponent importer, PicHandle* outPicture)
{
    if (outPicture == nullptr)
        return paramErr;
    *outPicture = nullptr;
    if (importer == nullptr || importer->exporter)
        return badComponentInstance;
    if (importer->pictureData) {
        const size_t count = importer->data.size() - kPictureFileHeaderBytes;
        Handle picture = NewHandle(Size(count));
        if (picture == nullptr)
            return memFullErr;
        std::memcpy(*picture, importer->data.data() + kPictureFileHeaderBytes, count);
        *outPicture = picture;
        return noErr;
    }
    int32_t width = 0, height = 0;
    if (const OSErr result = NaturalSize(*importer, width, height); result != noErr)
        return result;
    if (width > kMaxPictureSide || height > kMaxPictureSide ||
        int64_t(width) * height > kMaxPicturePixels)
        return memFullErr;
    QImageReader reader;
    PrepareReader(*importer, reader);
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.size() != QSize(width, height))
        return codecBadDataErr;
    // Pictures are opaque: an image with transparency is composed over white.
    QImage opaque(image.size(), QImage::Format_RGB32);
    if (opaque.isNull())
        return memFullErr;
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    PicHandle picture = NewRawPicture(reinterpret_cast<const uint32_t*>(opaque.constBits()),
                                      width, height, int32_t(opaque.bytesPerLine()));
    if (picture == nullptr)
        return memFullErr;
    *outPicture = picture;
    return noErr;
}

OSErr GraphicsImportSetDataHandle(GraphicsImportComponent importer, Handle data)
{
    if (importer == nullptr || importer->exporter)
        return badComponentInstance;
    if (data == nullptr || *data == nullptr)
        return paramErr;
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(*data),
                               reinterpret_cast<const uint8_t*>(*data) + GetHandleSize(data));
    if (!IsPictureFile(bytes))
        return paramErr;
    importer->path.clear();
    importer->forceJPEG = false;
    importer->pictureData = true;
    importer->data = std::move(bytes);
    return noErr;
}
