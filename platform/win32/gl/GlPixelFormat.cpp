// Pixel formats: the fixed list every DC offers, the GDI calls that describe, choose and set them,
// and the WGL_ARB_pixel_format queries over the same list.
#include "platform/win32/gl/GlInternal.h"

#include "platform/win32/WinFile.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/ui/GdiObjects.h"
#include "platform/win32/ui/WindowImpl.h"

#include <cstring>
#include <map>

namespace win32::gl {

namespace {

constexpr FormatInfo kFormats[] = {
    {32, 8, 24, 8},
    {32, 8, 24, 0},
    {24, 0, 24, 8},
    {32, 8, 0, 0},
};
constexpr DWORD kFormatFlags =
    PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_SWAP_COPY;

std::map<HWND, int> sWindowFormats;
std::map<HDC, int> sDCFormats;

bool LiveDC(HDC dc)
{
    return dc != nullptr && gdi::FindDC(dc) != nullptr;
}

} // namespace

int FormatCount()
{
    return int(sizeof kFormats / sizeof kFormats[0]);
}

const FormatInfo* FormatAt(int format)
{
    return (format >= 1 && format <= FormatCount()) ? &kFormats[format - 1] : nullptr;
}

void Describe(int format, PIXELFORMATDESCRIPTOR& pfd)
{
    const FormatInfo& f = *FormatAt(format);
    pfd = PIXELFORMATDESCRIPTOR{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = kFormatFlags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = BYTE(f.colourBits);
    pfd.cRedBits = pfd.cGreenBits = pfd.cBlueBits = 8;
    pfd.cRedShift = 16;
    pfd.cGreenShift = 8;
    pfd.cBlueShift = 0;
    pfd.cAlphaBits = BYTE(f.alphaBits);
    pfd.cAlphaShift = f.alphaBits != 0 ? 24 : 0;
    pfd.cDepthBits = BYTE(f.depthBits);
    pfd.cStencilBits = BYTE(f.stencilBits);
    pfd.iLayerType = PFD_MAIN_PLANE;
}

int FormatOfDC(HDC dc)
{
    if (HWND w = WindowFromDC(dc)) {
        auto it = sWindowFormats.find(w);
        return it == sWindowFormats.end() ? 0 : it->second;
    }
    auto it = sDCFormats.find(dc);
    return it == sDCFormats.end() ? 0 : it->second;
}

void SetFormatOfDC(HDC dc, int format)
{
    sDCFormats[dc] = format;
}
void ForgetFormatOfDC(HDC dc)
{
    sDCFormats.erase(dc);
}

// ---- WGL_ARB_pixel_format ----

namespace {

// The value of one attribute of a format; false for attributes this list does not know.
bool AttributeValue(int format, int attribute, int& value)
{
    const FormatInfo& f = *FormatAt(format);
    switch (attribute) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
        value = FormatCount();
        return true;
    case WGL_DRAW_TO_WINDOW_ARB:
    case WGL_DRAW_TO_PBUFFER_ARB:
    case WGL_SUPPORT_OPENGL_ARB:
    case WGL_DOUBLE_BUFFER_ARB:
    case WGL_BIND_TO_TEXTURE_RGB_ARB:
        value = 1;
        return true;
    case WGL_BIND_TO_TEXTURE_RGBA_ARB:
        value = f.alphaBits != 0;
        return true;
    case WGL_DRAW_TO_BITMAP_ARB:
    case WGL_NEED_PALETTE_ARB:
    case WGL_NEED_SYSTEM_PALETTE_ARB:
    case WGL_SWAP_LAYER_BUFFERS_ARB:
    case WGL_NUMBER_OVERLAYS_ARB:
    case WGL_NUMBER_UNDERLAYS_ARB:
    case WGL_TRANSPARENT_ARB:
    case WGL_SHARE_DEPTH_ARB:
    case WGL_SHARE_STENCIL_ARB:
    case WGL_SHARE_ACCUM_ARB:
    case WGL_SUPPORT_GDI_ARB:
    case WGL_STEREO_ARB:
    case WGL_ACCUM_BITS_ARB:
    case WGL_ACCUM_RED_BITS_ARB:
    case WGL_ACCUM_GREEN_BITS_ARB:
    case WGL_ACCUM_BLUE_BITS_ARB:
    case WGL_ACCUM_ALPHA_BITS_ARB:
    case WGL_AUX_BUFFERS_ARB:
        value = 0;
        return true;
    case WGL_ACCELERATION_ARB:
        value = WGL_FULL_ACCELERATION_ARB;
        return true;
    case WGL_SWAP_METHOD_ARB:
        value = WGL_SWAP_COPY_ARB;
        return true;
    case WGL_PIXEL_TYPE_ARB:
        value = WGL_TYPE_RGBA_ARB;
        return true;
    case WGL_COLOR_BITS_ARB:
        value = f.colourBits;
        return true;
    case WGL_RED_BITS_ARB:
    case WGL_GREEN_BITS_ARB:
    case WGL_BLUE_BITS_ARB:
        value = 8;
        return true;
    case WGL_RED_SHIFT_ARB:
        value = 16;
        return true;
    case WGL_GREEN_SHIFT_ARB:
        value = 8;
        return true;
    case WGL_BLUE_SHIFT_ARB:
        value = 0;
        return true;
    case WGL_ALPHA_BITS_ARB:
        value = f.alphaBits;
        return true;
    case WGL_ALPHA_SHIFT_ARB:
        value = f.alphaBits != 0 ? 24 : 0;
        return true;
    case WGL_DEPTH_BITS_ARB:
        value = f.depthBits;
        return true;
    case WGL_STENCIL_BITS_ARB:
        value = f.stencilBits;
        return true;
    case WGL_MAX_PBUFFER_WIDTH_ARB:
    case WGL_MAX_PBUFFER_HEIGHT_ARB:
        value = 8192;
        return true;
    case WGL_MAX_PBUFFER_PIXELS_ARB:
        value = 8192 * 8192;
        return true;
    default:
        return false;
    }
}

// Attributes matched as a minimum; the others must be equal.
bool IsMinimumAttribute(int attribute)
{
    switch (attribute) {
    case WGL_COLOR_BITS_ARB:
    case WGL_RED_BITS_ARB:
    case WGL_GREEN_BITS_ARB:
    case WGL_BLUE_BITS_ARB:
    case WGL_ALPHA_BITS_ARB:
    case WGL_ACCUM_BITS_ARB:
    case WGL_ACCUM_RED_BITS_ARB:
    case WGL_ACCUM_GREEN_BITS_ARB:
    case WGL_ACCUM_BLUE_BITS_ARB:
    case WGL_ACCUM_ALPHA_BITS_ARB:
    case WGL_DEPTH_BITS_ARB:
    case WGL_STENCIL_BITS_ARB:
    case WGL_AUX_BUFFERS_ARB:
    case WGL_NUMBER_OVERLAYS_ARB:
    case WGL_NUMBER_UNDERLAYS_ARB:
        return true;
    default:
        return false;
    }
}

// 1 when the format meets the pair, 0 when not, -1 for an unknown attribute.
int Meets(int format, int attribute, long long wanted)
{
    int value = 0;
    if (!AttributeValue(format, attribute, value))
        return -1;
    if (IsMinimumAttribute(attribute))
        return value >= wanted ? 1 : 0;
    if (attribute == WGL_SWAP_METHOD_ARB && wanted == WGL_SWAP_UNDEFINED_ARB)
        return 1;
    if (attribute == WGL_ACCELERATION_ARB || attribute == WGL_PIXEL_TYPE_ARB ||
        attribute == WGL_SWAP_METHOD_ARB)
        return value == wanted ? 1 : 0;
    return (value != 0) == (wanted != 0) ? 1 : 0;
}

} // namespace

BOOL GetPixelFormatAttribivARB(HDC dc, int format, int layer, UINT count, const int* attributes,
                               int* values)
{
    if (!LiveDC(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (layer != 0 || (count > 0 && (attributes == nullptr || values == nullptr))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (UINT i = 0; i < count; ++i) {
        if (attributes[i] == WGL_NUMBER_PIXEL_FORMATS_ARB) {
            values[i] = FormatCount();
            continue;
        }
        if (FormatAt(format) == nullptr) {
            SetLastError(ERROR_INVALID_PIXEL_FORMAT);
            return FALSE;
        }
        if (!AttributeValue(format, attributes[i], values[i])) {
            SetLastError(ERROR_INVALID_DATA);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL GetPixelFormatAttribfvARB(HDC dc, int format, int layer, UINT count, const int* attributes,
                               float* values)
{
    if (count > 0 && values == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (UINT i = 0; i < count; ++i) {
        int v = 0;
        if (!GetPixelFormatAttribivARB(dc, format, layer, 1, attributes + i, &v))
            return FALSE;
        values[i] = float(v);
    }
    return TRUE;
}

BOOL ChoosePixelFormatARB(HDC dc, const int* intAttributes, const float* floatAttributes,
                          UINT maxFormats, int* formats, UINT* formatCount)
{
    if (!LiveDC(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (formatCount == nullptr || (maxFormats > 0 && formats == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *formatCount = 0;
    for (int format = 1; format <= FormatCount(); ++format) {
        bool ok = true;
        for (const int* a = intAttributes; ok && a != nullptr && a[0] != 0; a += 2) {
            int m = Meets(format, a[0], a[1]);
            if (m < 0) {
                SetLastError(ERROR_INVALID_DATA);
                return FALSE;
            }
            ok = m == 1;
        }
        for (const float* a = floatAttributes; ok && a != nullptr && a[0] != 0.0f; a += 2) {
            int m = Meets(format, int(a[0]), static_cast<long long>(a[1] + 0.5f));
            if (m < 0) {
                SetLastError(ERROR_INVALID_DATA);
                return FALSE;
            }
            ok = m == 1;
        }
        if (ok && *formatCount < maxFormats)
            formats[(*formatCount)++] = format;
    }
    return TRUE;
}

} // namespace win32::gl

using namespace win32::gl;

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted)
{
    if (!LiveDC(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (wanted == nullptr || wanted->iPixelType != PFD_TYPE_RGBA) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    // Flags the request needs; the list has no single-buffered, stereo, bitmap or GDI formats.
    const DWORD unsupported =
        PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_NEED_PALETTE | PFD_NEED_SYSTEM_PALETTE;
    if ((wanted->dwFlags & unsupported) != 0 ||
        ((wanted->dwFlags & PFD_STEREO) != 0 && (wanted->dwFlags & PFD_STEREO_DONTCARE) == 0)) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    // The first format that has at least the asked alpha, depth and stencil bits; else the one
    // that misses the fewest of them, in list order.
    int best = 0, bestMisses = 4;
    for (int format = 1; format <= FormatCount(); ++format) {
        const FormatInfo& f = *FormatAt(format);
        int misses =
            (f.alphaBits < wanted->cAlphaBits) + (f.stencilBits < wanted->cStencilBits) +
            ((wanted->dwFlags & PFD_DEPTH_DONTCARE) == 0 && f.depthBits < wanted->cDepthBits) +
            (f.colourBits < wanted->cColorBits);
        if (misses < bestMisses) {
            best = format;
            bestMisses = misses;
        }
    }
    return best;
}

int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR out)
{
    if (!LiveDC(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (out == nullptr)
        return FormatCount();
    if (FormatAt(format) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    PIXELFORMATDESCRIPTOR pfd;
    Describe(format, pfd);
    std::memcpy(out, &pfd, bytes < sizeof pfd ? bytes : sizeof pfd);
    return FormatCount();
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    if (!LiveDC(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (FormatAt(format) == nullptr) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    int current = FormatOfDC(dc);
    if (current != 0)
        return current == format ? TRUE : (SetLastError(ERROR_INVALID_PIXEL_FORMAT), FALSE);
    if (HWND w = WindowFromDC(dc)) {
        std::erase_if(sWindowFormats, [](const auto& entry) {
            return win32::WindowFromHandle(entry.first) == nullptr;
        });
        sWindowFormats[w] = format;
        return TRUE;
    }
    // Pixel-buffer DCs come with their format; no format draws to bitmaps or the screen DC.
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
}

int GetPixelFormat(HDC dc)
{
    if (!LiveDC(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return FormatOfDC(dc);
}
