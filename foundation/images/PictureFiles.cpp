// Pictures from image files, DIBs, the clipboard and worlds, and pictures as bitmaps and files.
#include "foundation/images/PictureFiles.h"

#include "foundation/images/ImageServices.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/draw/QDImport.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int16_t kPictureAlertList = 10150;

void ShowDIBAlert()
{
    DoAlert(0, 0, LStr255(kPictureAlertList, 5), LStr255(kPictureAlertList, 6), kAlertKeepTitle,
            kAlertHideButton, kAlertHideButton);
}

uint32_t Read32(const uint8_t* b) { return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24; }
uint16_t Read16(const uint8_t* b) { return uint16_t(b[0] | b[1] << 8); }

void Consume(PicHandle* ioPicture)
{
    if (ioPicture != nullptr && *ioPicture != nullptr) {
        KillPicture(*ioPicture);
        *ioPicture = nullptr;
    }
}

// The world current without a device for a scope, and the previous one back after it.
class StWorldSetter {
public:
    explicit StWorldSetter(GWorldPtr world)
    {
        GetImageServices().getWorld(&mPort, &mDevice);
        GetImageServices().setWorld(world, nullptr);
    }
    ~StWorldSetter() { GetImageServices().setWorld(mPort, mDevice); }
    StWorldSetter(const StWorldSetter&) = delete;
    StWorldSetter& operator=(const StWorldSetter&) = delete;

private:
    CGrafPtr mPort = nullptr;
    GDHandle mDevice = nullptr;
};

// Records the world's whole pixel map onto itself: the picture of the world.
PicHandle RecordWorld(GWorldPtr world)
{
    StWorldSetter setter(world);
    Rect bounds;
    GetOffscreenBounds(world, &bounds);
    PicHandle picture = OpenPicture(&bounds);
    if (picture == nullptr)
        return nullptr;
    PixMapHandle map = GetGWorldPixMap(world);
    GetImageServices().copyBits(*map, *map, &bounds, &bounds, 0, nullptr);
    ClosePicture();
    return picture;
}

} // namespace

PicHandle ReadPictureFile(const FSSpec* file)
{
    GraphicsImportComponent importer = nullptr;
    if (GetGraphicsImporterForFile(file, &importer) != noErr)
        return nullptr;
    PicHandle picture = nullptr;
    if (GraphicsImportGetAsPicture(importer, &picture) != noErr)
        picture = nullptr;
    CloseComponent(importer);
    return picture;
}

PicHandle GetClipboardPicture()
{
    if (!OpenClipboard(nullptr))
        return nullptr;
    PicHandle picture = nullptr;
    if (IsClipboardFormatAvailable(CF_DIB))
        if (HANDLE dib = GetClipboardData(CF_DIB))
            picture = PictureFromDIB(dib);
    CloseClipboard();
    return picture;
}

bool MeasurePackedDIB(const void* dib, size_t blockSize, size_t& outRowsOffset, size_t& outRowBytes)
{
    outRowsOffset = 0;
    outRowBytes = 0;
    if (dib == nullptr || blockSize < sizeof(BITMAPINFOHEADER))
        return false;
    const auto* b = static_cast<const uint8_t*>(dib);
    const uint32_t headerSize = Read32(b);
    const int32_t width = int32_t(Read32(b + 4));
    const int32_t height = int32_t(Read32(b + 8));
    const uint16_t bits = Read16(b + 14);
    const uint32_t compression = Read32(b + 16);
    const uint32_t coloursUsed = Read32(b + 32);
    if (headerSize < 40 || headerSize > blockSize)
        return false;
    if (width < 1 || width > kMaxPictureSide || height == 0 || height < -kMaxPictureSide ||
        height > kMaxPictureSide)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (compression != BI_RGB && compression != BI_BITFIELDS)
        return false;
    if (compression == BI_BITFIELDS && bits != 16 && bits != 32)
        return false;
    if (bits <= 16 && coloursUsed > (uint32_t(1) << bits))
        return false;
    // The colour table (or the three masks of a 40-byte header) follows the header.
    uint64_t tableEntries = coloursUsed;
    if (bits <= 8 && coloursUsed == 0)
        tableEntries = uint64_t(1) << bits;
    if (bits > 8 && coloursUsed > (uint32_t(1) << 24))
        return false;
    uint64_t offset = uint64_t(headerSize) + 4 * tableEntries;
    if (compression == BI_BITFIELDS && headerSize == 40)
        offset += 12;
    const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
    const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
    if (offset > blockSize || stride * rows > blockSize - offset)
        return false;
    outRowsOffset = size_t(offset);
    outRowBytes = size_t(stride);
    return true;
}

PicHandle PictureFromDIB(HGLOBAL dib)
{
    if (dib == nullptr) {
        ShowDIBAlert();
        return nullptr;
    }
    const size_t blockSize = GlobalSize(dib);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(dib));
    if (bytes == nullptr)
        return nullptr;
    size_t rowsOffset = 0, rowBytes = 0;
    if (!MeasurePackedDIB(bytes, blockSize, rowsOffset, rowBytes)) {
        GlobalUnlock(dib);
        ShowDIBAlert();
        return nullptr;
    }
    // A copy of the header with its colour table, as the bitmap description.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    std::memcpy(&info.header, bytes, sizeof info.header);
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    const uint32_t headerSize = Read32(bytes);
    const size_t tableBytes = std::min<size_t>(rowsOffset - headerSize, sizeof info.colours);
    if (info.header.biCompression == BI_BITFIELDS && headerSize > 40)
        std::memcpy(info.colours, bytes + 40, 12); // the masks inside a larger header
    else
        std::memcpy(info.colours, bytes + headerSize, tableBytes);
    const int32_t width = info.header.biWidth;
    const int32_t rows = info.header.biHeight < 0 ? -info.header.biHeight : info.header.biHeight;
    const Rect frame{0, 0, int16_t(rows), int16_t(width)};

    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 0, &frame, nullptr, nullptr, 0) != noErr || world == nullptr) {
        GlobalUnlock(dib);
        ShowDIBAlert();
        return nullptr;
    }
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(GetGWorldDC(world), OBJ_BITMAP));
    const int copied = SetDIBits(screen, bitmap, 0, UINT(rows), bytes + rowsOffset,
                                 reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    GlobalUnlock(dib);
    ReleaseDC(nullptr, screen);
    PicHandle picture = copied == rows ? RecordWorld(world) : nullptr;
    DisposeGWorld(world);
    if (picture == nullptr)
        ShowDIBAlert();
    return picture;
}

HBITMAP BitmapFromPicture(PicHandle* ioPicture)
{
    if (ioPicture == nullptr || *ioPicture == nullptr)
        return nullptr;
    const Rect frame = GetPictureFrame(*ioPicture);
    const Rect destination{0, 0, int16_t(frame.bottom - frame.top), int16_t(frame.right - frame.left)};
    GWorldPtr world = nullptr;
    if (destination.bottom <= 0 || destination.right <= 0 ||
        NewGWorld(&world, k24BGRPixelFormat, &destination, nullptr, nullptr, 0) != noErr) {
        Consume(ioPicture);
        return nullptr;
    }
    {
        StWorldSetter setter(world);
        DrawPicture(*ioPicture, &destination);
    }
    Consume(ioPicture);
    FlipOffscreenRows(world);
    HBITMAP result = nullptr;
    DIBSECTION section{};
    HBITMAP worldBitmap = static_cast<HBITMAP>(GetCurrentObject(GetGWorldDC(world), OBJ_BITMAP));
    if (GetObjectA(worldBitmap, int(sizeof section), &section) == int(sizeof section)) {
        HDC screen = GetDC(nullptr);
        const LONG height = section.dsBmih.biHeight < 0 ? -section.dsBmih.biHeight
                                                        : section.dsBmih.biHeight;
        result = CreateCompatibleBitmap(screen, section.dsBmih.biWidth, height);
        if (result != nullptr) {
            // The rows were mirrored: their order is now the opposite of the section's.
            BITMAPINFO info{};
            info.bmiHeader = section.dsBmih;
            info.bmiHeader.biHeight = -section.dsBmih.biHeight;
            SetDIBits(screen, result, 0, UINT(height), section.dsBm.bmBits, &info, DIB_RGB_COLORS);
        }
        ReleaseDC(nullptr, screen);
    }
    DisposeGWorld(world);
    return result;
}

PicHandle PictureFromOffscreen(GWorldPtr world)
{
    if (world == nullptr)
        return nullptr;
    return RecordWorld(world);
}

void GetOffscreenBounds(GWorldPtr world, Rect* outBounds)
{
    if (outBounds == nullptr)
        return;
    *outBounds = Rect{0, 0, 0, 0};
    if (world == nullptr)
        return;
    if (PixMapHandle map = GetGWorldPixMap(world); map != nullptr && *map != nullptr)
        *outBounds = (*map)->bounds;
}

void FlipOffscreenRows(GWorldPtr world)
{
    if (world == nullptr)
        return;
    PixMapHandle map = GetGWorldPixMap(world);
    if (map == nullptr || *map == nullptr || (*map)->baseAddr == nullptr)
        return;
    Rect bounds;
    GetOffscreenBounds(world, &bounds);
    const int32_t height = int32_t(bounds.bottom) - bounds.top;
    const size_t rowBytes = PixMapRowBytes(**map);
    if (height < 2 || rowBytes == 0)
        return;
    auto* scratch = new (std::nothrow) uint8_t[rowBytes];
    if (scratch == nullptr)
        return;
    auto* upper = reinterpret_cast<uint8_t*>((*map)->baseAddr);
    auto* lower = upper + size_t(height - 1) * rowBytes;
    for (int32_t i = 0; i < height / 2; ++i, upper += rowBytes, lower -= rowBytes) {
        std::memcpy(scratch, upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, scratch, rowBytes);
    }
    delete[] scratch;
}

Handle PictureToFileHandle(PicHandle* ioPicture)
{
    if (ioPicture == nullptr || *ioPicture == nullptr)
        return nullptr;
    const Size n = GetHandleSize(*ioPicture);
    Handle file = nullptr;
    if (n >= 0 && n <= INT32_MAX - kPictureFileHeaderBytes) {
        OSErr result = noErr;
        file = TempNewHandle(n + kPictureFileHeaderBytes, &result);
        if (file == nullptr)
            file = NewHandle(n + kPictureFileHeaderBytes);
    }
    if (file != nullptr) {
        std::memset(*file, 0, size_t(kPictureFileHeaderBytes));
        std::memcpy(*file + kPictureFileHeaderBytes, **ioPicture, size_t(n));
    }
    Consume(ioPicture);
    return file;
}

PicHandle RecompressPictureAsJPEG(PicHandle* ioPicture)
{
    if (ioPicture == nullptr || *ioPicture == nullptr)
        return nullptr;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> jpeg;
    PicHandle result = nullptr;
    if (DecodePicturePixels(*ioPicture, width, height, pixels) &&
        EncodeImageFile(pixels.data(), width, height, kQTFileTypeJPEG, codecHighQuality, jpeg))
        result = NewEncodedPicture(kPictureKindJPEG, jpeg.data(), jpeg.size(), width, height);
    Consume(ioPicture);
    return result;
}

void CopyImageFileToClipboard(const FSSpec* file)
{
    PicHandle picture = ReadPictureFile(file);
    if (picture == nullptr)
        return;
    HBITMAP bitmap = BitmapFromPicture(&picture);
    if (bitmap == nullptr)
        return;
    if (!win32::SetClipboardBitmap(bitmap))
        DeleteObject(bitmap);
}
