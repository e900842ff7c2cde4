// Pictures (one opaque image with its frame; see QDDrawing.h), cursors ('CURS': hot spot and PNG bytes) and the PNG
// decoding they share, over Qt's image codecs.
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/quicktime/draw/QDPictureRecording.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <new>
#include <utility>

struct Cursor {
    int16_t hotV = 0;
    int16_t hotH = 0;
    int width = 0;
    int height = 0;
    uint32_t* pixels = nullptr;
};

namespace {

constexpr int kMaxCursorSide = 256;
const uint8_t kPNGSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool HasPNGSignature(const void* bytes, size_t count)
{
    return bytes != nullptr && count >= 8 && std::memcmp(bytes, kPNGSignature, 8) == 0;
}

} // namespace

bool DecodePNGImage(const void* bytes, size_t count, int maxSide, int& outWidth, int& outHeight,
                    uint32_t*& outPixels)
{
    outWidth = 0;
    outHeight = 0;
    outPixels = nullptr;
    if (!HasPNGSignature(bytes, count) || count > size_t(64) * 1024 * 1024)
        return false;
    // The header's size first, so that an oversized image is refused before it is decoded.
    if (count < 24)
        return false;
    const auto* b = static_cast<const uint8_t*>(bytes);
    const uint32_t width = uint32_t(b[16]) << 24 | uint32_t(b[17]) << 16 | uint32_t(b[18]) << 8 | b[19];
    const uint32_t height = uint32_t(b[20]) << 24 | uint32_t(b[21]) << 16 | uint32_t(b[22]) << 8 | b[23];
    if (width == 0 || height == 0 || width > uint32_t(maxSide) || height > uint32_t(maxSide))
        return false;
    QImage image;
    if (!image.loadFromData(static_cast<const uchar*>(bytes), int(count), "PNG"))
        return false;
    if (image.width() <= 0 || image.height() <= 0 || image.width() > maxSide ||
        image.height() > maxSide)
        return false;
    image = image.convertToFormat(QImage::Format_ARGB32);
    auto* pixels = new (std::nothrow) uint32_t[size_t(image.width()) * size_t(image.height())];
    if (pixels == nullptr)
        return false;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels + size_t(y) * size_t(image.width()), image.constScanLine(y),
                    size_t(image.width()) * 4);
    outWidth = image.width();
    outHeight = image.height();
    outPixels = pixels;
    return true;
}

void FreeDecodedImage(uint32_t* pixels) { delete[] pixels; }

namespace {

int16_t Read16(const uint8_t* b) { return int16_t(uint16_t(b[0] << 8 | b[1])); }

void Write16(uint8_t* b, int32_t v)
{
    b[0] = uint8_t(uint32_t(v) >> 8);
    b[1] = uint8_t(v);
}

// Makes a picture block of the header and `payloadBytes` bytes of payload (left for the caller).
PicHandle NewPictureBlock(OSType kind, int32_t width, int32_t height, size_t payloadBytes)
{
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide ||
        int64_t(width) * height > kMaxPicturePixels ||
        payloadBytes > size_t(INT32_MAX) - kPictureHeaderBytes)
        return nullptr;
    const size_t total = size_t(kPictureHeaderBytes) + payloadBytes;
    Handle picture = NewHandle(Size(total));
    if (picture == nullptr)
        return nullptr;
    auto* b = reinterpret_cast<uint8_t*>(*picture);
    Write16(b, int32_t(total & 0xFFFF));
    Write16(b + 2, 0);
    Write16(b + 4, 0);
    Write16(b + 6, height);
    Write16(b + 8, width);
    b[10] = uint8_t(kind >> 24);
    b[11] = uint8_t(kind >> 16);
    b[12] = uint8_t(kind >> 8);
    b[13] = uint8_t(kind);
    return picture;
}

bool DecodeEncodedPayload(const uint8_t* payload, size_t count, OSType kind, int32_t width,
                          int32_t height, std::vector<uint32_t>& outPixels)
{
    if (count > size_t(INT32_MAX))
        return false;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(payload), int(count));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kind == kPictureKindPNG ? "png" : "jpeg");
    reader.setDecideFormatFromContent(false);
    // The size from the header first, so that an image of another size is never decoded.
    if (reader.size() != QSize(width, height))
        return false;
    QImage image;
    if (!reader.read(&image) || image.size() != QSize(width, height))
        return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return false;
    outPixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(outPixels.data() + size_t(y) * size_t(width), image.constScanLine(y),
                    size_t(width) * 4);
    return true;
}

// The picture being recorded: its frame and the pixels captured so far (white elsewhere).
struct PictureRecording {
    PicHandle picture = nullptr;
    Rect frame{0, 0, 0, 0};
    GrafPtr port = nullptr;
    std::vector<uint32_t> pixels;
    PixMap map;
};

PictureRecording*& Recording()
{
    static PictureRecording* recording = nullptr;
    return recording;
}

} // namespace

OSErr CheckPictureBytes(const void* bytes, size_t count, Rect* outFrame, OSType* outKind)
{
    if (outFrame != nullptr)
        *outFrame = Rect{0, 0, 0, 0};
    if (outKind != nullptr)
        *outKind = 0;
    if (bytes == nullptr || count < size_t(kPictureHeaderBytes))
        return paramErr;
    const auto* b = static_cast<const uint8_t*>(bytes);
    const Rect frame{Read16(b + 2), Read16(b + 4), Read16(b + 6), Read16(b + 8)};
    const OSType kind = OSType(b[10]) << 24 | OSType(b[11]) << 16 | OSType(b[12]) << 8 | b[13];
    if (kind != kPictureKindRaw && kind != kPictureKindPNG && kind != kPictureKindJPEG)
        return paramErr;
    const int32_t width = int32_t(frame.right) - frame.left;
    const int32_t height = int32_t(frame.bottom) - frame.top;
    if (width < 1 || height < 1)
        return paramErr;
    if (width > kMaxPictureSide || height > kMaxPictureSide ||
        int64_t(width) * height > kMaxPicturePixels)
        return memFullErr;
    const size_t payload = count - size_t(kPictureHeaderBytes);
    if (kind == kPictureKindRaw ? payload != size_t(width) * size_t(height) * 4 : payload < 8)
        return paramErr;
    if (outFrame != nullptr)
        *outFrame = frame;
    if (outKind != nullptr)
        *outKind = kind;
    return noErr;
}

OSErr CheckPicture(PicHandle picture, Rect* outFrame, OSType* outKind)
{
    if (picture == nullptr || *picture == nullptr)
        return CheckPictureBytes(nullptr, 0, outFrame, outKind);
    return CheckPictureBytes(*picture, size_t(GetHandleSize(picture)), outFrame, outKind);
}

PicHandle NewRawPicture(const uint32_t* pixels, int32_t width, int32_t height, int32_t rowBytes)
{
    if (pixels == nullptr || int64_t(rowBytes) < int64_t(width) * 4)
        return nullptr;
    PicHandle picture = NewPictureBlock(kPictureKindRaw, width, height,
                                        width > 0 && height > 0 ? size_t(width) * size_t(height) * 4 : 0);
    if (picture == nullptr)
        return nullptr;
    auto* out = reinterpret_cast<uint8_t*>(*picture) + kPictureHeaderBytes;
    for (int32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * size_t(rowBytes);
        for (int32_t x = 0; x < width; ++x, out += 4) {
            out[0] = row[4 * x];
            out[1] = row[4 * x + 1];
            out[2] = row[4 * x + 2];
            out[3] = 0xFF;
        }
    }
    return picture;
}

PicHandle NewEncodedPicture(OSType kind, const void* bytes, size_t count, int32_t width,
                            int32_t height)
{
    if ((kind != kPictureKindPNG && kind != kPictureKindJPEG) || bytes == nullptr || count < 8)
        return nullptr;
    PicHandle picture = NewPictureBlock(kind, width, height, count);
    if (picture != nullptr)
        std::memcpy(*picture + kPictureHeaderBytes, bytes, count);
    return picture;
}

bool DecodePictureBytes(const void* bytes, size_t count, int32_t& outWidth, int32_t& outHeight,
                        std::vector<uint32_t>& outPixels)
{
    outWidth = 0;
    outHeight = 0;
    outPixels.clear();
    Rect frame;
    OSType kind = 0;
    if (CheckPictureBytes(bytes, count, &frame, &kind) != noErr)
        return false;
    const int32_t width = int32_t(frame.right) - frame.left;
    const int32_t height = int32_t(frame.bottom) - frame.top;
    const auto* payload = static_cast<const uint8_t*>(bytes) + kPictureHeaderBytes;
    const size_t payloadBytes = count - size_t(kPictureHeaderBytes);
    std::vector<uint32_t> pixels;
    if (kind == kPictureKindRaw) {
        pixels.resize(size_t(width) * size_t(height));
        std::memcpy(pixels.data(), payload, payloadBytes);
        for (uint32_t& p : pixels)
            p |= 0xFF000000u;
    } else if (!DecodeEncodedPayload(payload, payloadBytes, kind, width, height, pixels)) {
        return false;
    }
    outWidth = width;
    outHeight = height;
    outPixels = std::move(pixels);
    return true;
}

bool DecodePicturePixels(PicHandle picture, int32_t& outWidth, int32_t& outHeight,
                         std::vector<uint32_t>& outPixels)
{
    if (picture == nullptr || *picture == nullptr) {
        outWidth = outHeight = 0;
        outPixels.clear();
        return false;
    }
    return DecodePictureBytes(*picture, size_t(GetHandleSize(picture)), outWidth, outHeight,
                              outPixels);
}

PicHandle OpenPicture(const Rect* frame)
{
    if (frame == nullptr || Recording() != nullptr)
        return nullptr;
    const int32_t width = int32_t(frame->right) - frame->left;
    const int32_t height = int32_t(frame->bottom) - frame->top;
    PicHandle picture = NewPictureBlock(kPictureKindRaw, width, height,
                                        width > 0 && height > 0 ? size_t(width) * size_t(height) * 4 : 0);
    if (picture == nullptr)
        return nullptr;
    auto* recording = new (std::nothrow) PictureRecording;
    if (recording == nullptr) {
        DisposeHandle(picture);
        return nullptr;
    }
    try {
        recording->pixels.assign(size_t(width) * size_t(height), 0xFFFFFFFFu);
    } catch (const std::bad_alloc&) {
        delete recording;
        DisposeHandle(picture);
        return nullptr;
    }
    recording->picture = picture;
    recording->frame = *frame;
    GetPort(&recording->port);
    recording->map.baseAddr = reinterpret_cast<Ptr>(recording->pixels.data());
    recording->map.rowBytes = uint32_t(width) * 4 | kPixMapFlag;
    recording->map.bounds = *frame;
    recording->map.pixelSize = 32;
    recording->map.pixelFormat = k32ARGBPixelFormat;
    Recording() = recording;
    return picture;
}

void ClosePicture()
{
    PictureRecording* recording = Recording();
    if (recording == nullptr)
        return;
    Recording() = nullptr;
    auto* out = reinterpret_cast<uint8_t*>(*recording->picture) + kPictureHeaderBytes;
    for (size_t i = 0; i < recording->pixels.size(); ++i, out += 4) {
        const uint32_t p = recording->pixels[i];
        out[0] = uint8_t(p);
        out[1] = uint8_t(p >> 8);
        out[2] = uint8_t(p >> 16);
        out[3] = 0xFF;
    }
    delete recording;
}

const PixMap* PictureRecordingTarget(const PixMap* destination)
{
    PictureRecording* recording = Recording();
    if (recording == nullptr || recording->port == nullptr || destination == nullptr ||
        destination == &recording->map || destination != &recording->port->portPixMap)
        return nullptr;
    return &recording->map;
}

void KillPicture(PicHandle picture)
{
    if (picture == nullptr)
        return;
    if (Recording() != nullptr && Recording()->picture == picture) {
        delete Recording();
        Recording() = nullptr;
    }
    DisposeHandle(picture);
}

PicHandle GetPicture(int16_t id)
{
    Handle picture = GetResource(FourCC("PICT"), id);
    if (picture == nullptr || CheckPicture(picture, nullptr, nullptr) != noErr)
        return nullptr;
    return picture;
}

Rect GetPictureFrame(PicHandle picture)
{
    Rect frame{0, 0, 0, 0};
    CheckPicture(picture, &frame, nullptr);
    return frame;
}

void DrawPicture(PicHandle picture, const Rect* destination)
{
    if (picture == nullptr || *picture == nullptr || destination == nullptr)
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port == nullptr || port->dc == nullptr)
        return;
    Rect frame;
    OSType kind = 0;
    if (CheckPicture(picture, &frame, &kind) != noErr)
        return;
    const int32_t width = int32_t(frame.right) - frame.left;
    const int32_t height = int32_t(frame.bottom) - frame.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        return;
    }
    bool decoded = true;
    if (kind == kPictureKindRaw) {
        // Straight into the section: the payload's rows are the section's rows.
        std::memcpy(bits, *picture + kPictureHeaderBytes, size_t(width) * size_t(height) * 4);
    } else {
        int32_t w = 0, h = 0;
        std::vector<uint32_t> pixels;
        decoded = DecodePicturePixels(picture, w, h, pixels);
        if (decoded)
            std::memcpy(bits, pixels.data(), pixels.size() * 4);
    }
    if (decoded) {
        HDC source = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(source, bitmap);
        const int dw = destination->right - destination->left;
        const int dh = destination->bottom - destination->top;
        const int dx = destination->left - port->portRect.left;
        const int dy = destination->top - port->portRect.top;
        if (dw == width && dh == height)
            BitBlt(port->dc, dx, dy, dw, dh, source, 0, 0, SRCCOPY);
        else
            StretchBlt(port->dc, dx, dy, dw, dh, source, 0, 0, width, height, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    DeleteObject(bitmap);
}

CursHandle GetCursor(int16_t id)
{
    Handle resource = GetResource(FourCC("CURS"), id);
    if (resource == nullptr || GetHandleSize(resource) < 4)
        return nullptr;
    const auto* b = reinterpret_cast<const uint8_t*>(*resource);
    auto* cursor = new Cursor;
    cursor->hotV = int16_t(uint16_t(b[0] << 8 | b[1]));
    cursor->hotH = int16_t(uint16_t(b[2] << 8 | b[3]));
    if (!DecodePNGImage(b + 4, size_t(GetHandleSize(resource)) - 4, kMaxCursorSide, cursor->width,
                        cursor->height, cursor->pixels) ||
        cursor->hotV < 0 || cursor->hotH < 0 || cursor->hotV >= cursor->height ||
        cursor->hotH >= cursor->width) {
        FreeDecodedImage(cursor->pixels);
        delete cursor;
        return nullptr;
    }
    // Cursors stay for the program's life, as resources do; one record per id.
    static auto* handles = new Cursor* [65536]();
    Cursor*& slot = handles[uint16_t(id)];
    if (slot != nullptr) {
        FreeDecodedImage(cursor->pixels);
        delete cursor;
    } else {
        slot = cursor;
    }
    return &slot;
}



void MacSetCursor(const Cursor* cursor)
{
    if (cursor == nullptr)
        return;
    if (HCURSOR handle = GetCursorHandle(cursor))
        SetCursor(handle);
}

HCURSOR GetCursorHandle(const Cursor* cursor)
{
    if (cursor == nullptr)
        return nullptr;
    static auto* made = new std::pair<const Cursor*, HCURSOR>[256]();
    for (int i = 0; i < 256; ++i)
        if (made[i].first == cursor)
            return made[i].second;
    HCURSOR handle = win32::CreateImageCursor(cursor->width, cursor->height, cursor->pixels,
                                              cursor->hotH, cursor->hotV);
    for (int i = 0; i < 256; ++i)
        if (made[i].first == nullptr) {
            made[i] = {cursor, handle};
            break;
        }
    return handle;
}
