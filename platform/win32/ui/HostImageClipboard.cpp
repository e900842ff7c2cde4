// CF_DIB on the host's clipboard: a packed DIB the program puts there becomes the host's image,
// and an image another program puts there becomes a packed DIB (40-byte header, 32-bit BI_RGB,
// bottom-up). Text and image that the program puts there together stay together.
#include "platform/win32/ui/HostClipboard.h"

#include "platform/win32/WinControls.h"
#include "platform/win32/WinHostClipboard.h"
#include "platform/win32/WinGdi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <cstring>

namespace {

constexpr int kMaxSide = 32767;
constexpr uint64_t kMaxImageBytes = uint64_t(256) * 1024 * 1024;

// Changes of the host's clipboard seen so far, and the count after the program's last write:
// while they agree the host holds what the program put there.
int sChanges = 0;
int sOurs = -1;
bool sWatching = false;

QClipboard* HostClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard != nullptr && !sWatching) {
        QObject::connect(clipboard, &QClipboard::dataChanged, [] { ++sChanges; });
        sWatching = true;
    }
    return clipboard;
}

bool HoldsOurs() { return sOurs == sChanges; }

// What the program put on the host's clipboard, kept when the other kind is written.
QString sOurText;
QImage sOurImage;

void Publish()
{
    QClipboard* clipboard = HostClipboard();
    if (clipboard == nullptr)
        return;
    auto* data = new QMimeData;
    if (!sOurText.isNull())
        data->setText(sOurText);
    if (!sOurImage.isNull())
        data->setImageData(sOurImage);
    clipboard->setMimeData(data);
    sOurs = sChanges;
}

uint32_t ReadLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadLE16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A channel of a bit-field pixel scaled to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    const uint32_t bits = mask >> shift;
    const uint32_t value = (pixel & mask) >> shift;
    return bits == 0 ? 0 : uint32_t(uint64_t(value) * 255u / bits);
}

} // namespace

namespace win32 {

bool PackedDIBToImage(const uint8_t* dib, size_t size, QImage& outImage)
{
    if (dib == nullptr || size < 40)
        return false;
    const uint32_t headerSize = ReadLE32(dib);
    const int32_t width = int32_t(ReadLE32(dib + 4));
    const int32_t rawHeight = int32_t(ReadLE32(dib + 8));
    const uint16_t bits = ReadLE16(dib + 14);
    const uint32_t compression = ReadLE32(dib + 16);
    const uint32_t used = ReadLE32(dib + 32);
    if (headerSize < 40 || headerSize > size || width < 1 || width > kMaxSide ||
        rawHeight == 0 || rawHeight < -kMaxSide || rawHeight > kMaxSide)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bits == 16 || bits == 32)))
        return false;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (uint64_t(width) * uint64_t(height) * 4 > kMaxImageBytes)
        return false;
    uint64_t at = headerSize;
    uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (bits == 16 && compression == BI_RGB) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    if (compression == BI_BITFIELDS) {
        // The masks follow a 40-byte header; larger headers hold them at the same place.
        if (40 + 12 > size)
            return false;
        for (int i = 0; i < 3; ++i)
            masks[i] = ReadLE32(dib + 40 + 4 * i);
        if (headerSize == 40)
            at += 12;
    }
    uint64_t colours = 0;
    if (bits <= 8) {
        const uint64_t most = uint64_t(1) << bits;
        if (used > most)
            return false;
        colours = used != 0 ? used : most;
    }
    const uint64_t table = at;
    at += colours * 4;
    const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
    if (at > size || stride * uint64_t(height) > size - at)
        return false;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    for (int y = 0; y < height; ++y) {
        const int source = rawHeight < 0 ? y : height - 1 - y;
        const uint8_t* row = dib + at + uint64_t(source) * stride;
        auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            uint32_t rgb = 0;
            if (bits <= 8) {
                uint32_t index = 0;
                if (bits == 8)
                    index = row[x];
                else if (bits == 4)
                    index = (row[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 0xFu;
                else
                    index = (row[x >> 3] >> (7 - (x & 7))) & 1u;
                if (index < colours) {
                    const uint8_t* q = dib + table + index * 4;
                    rgb = uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
                }
            } else if (bits == 24) {
                const uint8_t* p = row + 3 * x;
                rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            } else {
                const uint32_t pixel = bits == 16 ? ReadLE16(row + 2 * x) : ReadLE32(row + 4 * x);
                rgb = Channel(pixel, masks[0]) << 16 | Channel(pixel, masks[1]) << 8 |
                      Channel(pixel, masks[2]);
            }
            out[x] = 0xFF000000u | rgb;
        }
    }
    outImage = image;
    return true;
}

bool ImageToPackedDIB(const QImage& image, std::vector<uint8_t>& outDIB)
{
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide ||
        uint64_t(image.width()) * uint64_t(image.height()) * 4 > kMaxImageBytes)
        return false;
    // Pictures are opaque: an image with transparency is laid over white.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    const int width = opaque.width();
    const int height = opaque.height();
    const size_t rowBytes = size_t(width) * 4;
    outDIB.assign(40 + rowBytes * size_t(height), 0);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height; // bottom-up
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(rowBytes * size_t(height));
    std::memcpy(outDIB.data(), &header, 40);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(opaque.constScanLine(y));
        uint8_t* out = outDIB.data() + 40 + size_t(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            out[4 * x] = uint8_t(in[x]);
            out[4 * x + 1] = uint8_t(in[x] >> 8);
            out[4 * x + 2] = uint8_t(in[x] >> 16);
            out[4 * x + 3] = 0;
        }
    }
    return true;
}

void WriteHostClipboardText(const QString& text)
{
    if (!HoldsOurs())
        sOurImage = QImage();
    sOurText = text;
    Publish();
}

void ClearHostClipboard()
{
    sOurText = QString();
    sOurImage = QImage();
    if (QClipboard* clipboard = HostClipboard()) {
        clipboard->clear();
        sOurs = sChanges;
    }
}

} // namespace win32

namespace {

bool ReadForeignImage(std::vector<uint8_t>& outDIB)
{
    QClipboard* clipboard = HostClipboard();
    if (clipboard == nullptr || HoldsOurs())
        return false;
    const QImage image = clipboard->image();
    return !image.isNull() && win32::ImageToPackedDIB(image, outDIB);
}

void WriteImage(const void* dib, size_t size)
{
    QImage image;
    if (!win32::PackedDIBToImage(static_cast<const uint8_t*>(dib), size, image))
        return;
    if (!HoldsOurs())
        sOurText = QString();
    sOurImage = image;
    Publish();
}

const win32::HostImageClipboard kHostImages{&ReadForeignImage, &WriteImage};

} // namespace

namespace win32 {

void InstallHostImageClipboard() { SetHostImageClipboard(&kHostImages); }

} // namespace win32
