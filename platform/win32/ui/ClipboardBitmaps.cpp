// CF_BITMAP on the clipboard: the bitmaps it owns, the packed DIB that stands for CF_DIB, and the
// writer that puts a bitmap there.
#include "platform/win32/WinControls.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/ui/ClipboardBitmaps.h"

#include <cstring>

namespace {

void ReleaseBitmap(HANDLE bitmap) { DeleteObject(static_cast<HGDIOBJ>(bitmap)); }

HGLOBAL PackedDIBOf(HANDLE handle)
{
    auto bitmap = static_cast<HBITMAP>(handle);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS);
    HGLOBAL block = nullptr;
    const LONG width = info.bmiHeader.biWidth;
    const LONG height = rows;
    if (rows > 0 && width > 0 && width <= 32767 && height <= 32767 &&
        uint64_t(width) * uint64_t(height) * 4 <= uint64_t(256) * 1024 * 1024) {
        const size_t bytes = sizeof(BITMAPINFOHEADER) + size_t(width) * size_t(height) * 4;
        block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        if (block != nullptr) {
            auto* dib = static_cast<uint8_t*>(GlobalLock(block));
            BITMAPINFOHEADER header{};
            header.biSize = sizeof header;
            header.biWidth = width;
            header.biHeight = height; // bottom-up
            header.biPlanes = 1;
            header.biBitCount = 32;
            header.biCompression = BI_RGB;
            header.biSizeImage = DWORD(size_t(width) * size_t(height) * 4);
            std::memcpy(dib, &header, sizeof header);
            BITMAPINFO request{};
            request.bmiHeader = header;
            const int copied = GetDIBits(screen, bitmap, 0, UINT(height), dib + sizeof header,
                                         &request, DIB_RGB_COLORS);
            GlobalUnlock(block);
            if (copied != height) {
                GlobalFree(block);
                block = nullptr;
            }
        }
    }
    ReleaseDC(nullptr, screen);
    return block;
}

const win32::ClipboardBitmapSupport kSupport{&ReleaseBitmap, &PackedDIBOf};

} // namespace

namespace win32 {

void InstallClipboardBitmaps() { SetClipboardBitmapSupport(&kSupport); }

BOOL SetClipboardBitmap(HBITMAP bitmap)
{
    InstallClipboardBitmaps();
    if (bitmap == nullptr || !OpenClipboard(nullptr))
        return FALSE;
    EmptyClipboard();
    const bool set = SetClipboardData(CF_BITMAP, bitmap) != nullptr;
    CloseClipboard();
    return set ? TRUE : FALSE;
}

} // namespace win32
