// Icons and bitmaps of the resource file drawn into a device context, through the Win32 layer's
// image calls, which the resource file serves.
#include "framework/draw/ProgramImages.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <cstring>

namespace {

bool ServeFromResourceFile(const char* type, int id, const void*& outBytes, size_t& outCount)
{
    if (type == nullptr || std::strlen(type) != 4)
        return false;
    const ResType code = ResType(uint8_t(type[0])) << 24 | ResType(uint8_t(type[1])) << 16 |
                         ResType(uint8_t(type[2])) << 8 | ResType(uint8_t(type[3]));
    Handle resource = GetResource(code, int16_t(id));
    if (resource == nullptr || *resource == nullptr)
        return false;
    outBytes = *resource;
    outCount = size_t(GetHandleSize(resource));
    return true;
}

HINSTANCE ProgramModule()
{
    InstallProgramImageProvider();
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetModuleHandleA(nullptr));
    return module != nullptr ? module : reinterpret_cast<HINSTANCE>(uintptr_t(1));
}

} // namespace

void InstallProgramImageProvider() { win32::SetProgramImageProvider(ServeFromResourceFile); }

HINSTANCE ProgramImageModule()
{
    // The provider once: a provider put in its place later (a test's) stays.
    static const bool installed = (InstallProgramImageProvider(), true);
    (void)installed;
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetModuleHandleA(nullptr));
    return module != nullptr ? module : reinterpret_cast<HINSTANCE>(uintptr_t(1));
}

bool DrawProgramIcon(HDC dc, int16_t id, int x, int y, int width, int height, uint8_t opacity)
{
    if (dc == nullptr || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return false;
    HICON icon = reinterpret_cast<HICON>(
        LoadImageA(ProgramModule(), MAKEINTRESOURCEA(uint16_t(id)), IMAGE_ICON, width, height, 0));
    if (icon == nullptr)
        return false;
    const bool drew = win32::DrawIconWithOpacity(dc, x, y, icon, width, height, opacity) != FALSE;
    DestroyIcon(icon);
    return drew;
}

bool DrawProgramBitmap(HDC dc, int16_t id, int x, int y)
{
    if (dc == nullptr)
        return false;
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(LoadImageA(
        ProgramModule(), MAKEINTRESOURCEA(uint16_t(id)), IMAGE_BITMAP, 0, 0,
        LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    if (bitmap == nullptr)
        return false;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    const bool drew = BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY) != FALSE;
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
    return drew;
}
