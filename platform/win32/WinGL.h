#pragma once
// OpenGL contexts for the layer's windows: pixel formats, rendering contexts, buffer swaps, bitmap
// fonts, and the WGL extensions the program loads through wglGetProcAddress (extension strings,
// the ARB pixel-format query, pixel buffers and render-to-texture, the swap interval).
//
// Contexts are Mesa contexts (EGL on the surfaceless platform, compatibility profile) that draw
// into framebuffer objects standing for the window's back buffer; SwapBuffers copies that buffer
// into the window's backing image, which the window layer shows and tests read back. While a
// context is current on a window or pixel buffer, framebuffer 0 (glBindFramebuffer) and the names
// GL_BACK, GL_FRONT, GL_BACK_LEFT, GL_FRONT_LEFT, GL_FRONT_AND_BACK and GL_LEFT (glDrawBuffer,
// glReadBuffer) mean that drawable's buffer: the layer defines those three functions for the
// program. Drawing to GL_FRONT reaches the window at the next SwapBuffers.
//
// Main thread only, like the window layer.

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <vector>

// ---- Pixel formats ----

struct PIXELFORMATDESCRIPTOR
{
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
using LPPIXELFORMATDESCRIPTOR = PIXELFORMATDESCRIPTOR*;

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_STEREO = 0x00000002;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr DWORD PFD_GENERIC_FORMAT = 0x00000040;
constexpr DWORD PFD_NEED_PALETTE = 0x00000080;
constexpr DWORD PFD_NEED_SYSTEM_PALETTE = 0x00000100;
constexpr DWORD PFD_SWAP_EXCHANGE = 0x00000200;
constexpr DWORD PFD_SWAP_COPY = 0x00000400;
constexpr DWORD PFD_SWAP_LAYER_BUFFERS = 0x00000800;
constexpr DWORD PFD_GENERIC_ACCELERATED = 0x00001000;
constexpr DWORD PFD_SUPPORT_DIRECTDRAW = 0x00002000;
constexpr DWORD PFD_DEPTH_DONTCARE = 0x20000000;
constexpr DWORD PFD_DOUBLEBUFFER_DONTCARE = 0x40000000;
constexpr DWORD PFD_STEREO_DONTCARE = 0x80000000;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_TYPE_COLORINDEX = 1;
constexpr BYTE PFD_MAIN_PLANE = 0;

// The formats every DC offers, numbered from 1: double-buffered RGBA, drawn to windows and pixel
// buffers, never generic (the program refuses generic formats). 1: 32-bit colour with 8 alpha
// bits, 24-bit depth, 8-bit stencil; 2: the same without stencil; 3: 24-bit colour without alpha,
// depth 24, stencil 8; 4: 32-bit colour without depth or stencil. No format has accumulation or
// auxiliary buffers.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted);
// Returns the number of formats (0 for a DC that is not live, or a format outside 1..count);
// fills at most `bytes` bytes of `out` when it is not null.
int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR out);
// A window keeps the first format set on it (a second, different format fails with
// ERROR_INVALID_PIXEL_FORMAT); pixel-buffer DCs have theirs from the start, and memory DCs and the
// screen DC take none.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
int GetPixelFormat(HDC dc); // 0 when none was set
// Copies the back buffer of the context last current on the DC's window into the visible part of
// the window's backing image (whatever paint or clip region the DC has) and asks the window layer
// to show it. The back buffer keeps its contents (PFD_SWAP_COPY).
BOOL SwapBuffers(HDC dc);

constexpr DWORD ERROR_INVALID_PIXEL_FORMAT = 2000;

// ---- Rendering contexts ----

using PROC = void (*)();

// A context for a DC whose pixel format is set. Null when the DC has none or GL is not available.
HGLRC wglCreateContext(HDC dc);
// Makes `dc`'s window or pixel buffer the target of `context` on this thread (the DC must have the
// context's pixel format); a null context makes none current. A context current on another thread
// fails with ERROR_BUSY.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Deleting the current context makes no context current first.
BOOL wglDeleteContext(HGLRC context);
// Makes `to` share display lists, textures and buffers with `from`. `to` must not have been made
// current yet (it holds no objects); else FALSE with ERROR_BUSY.
BOOL wglShareLists(HGLRC from, HGLRC to);
// The address of an entry point beyond OpenGL 1.1, or of a WGL extension function, when the
// current context offers it (its version or its extension strings); null without a current
// context, for names it does not offer, and for the OpenGL 1.1 functions themselves.
PROC wglGetProcAddress(LPCSTR name);

// Display lists listBase..listBase+count-1 of the current context draw the glyphs of character
// codes first..first+count-1 of the DC's font as glBitmap calls that advance the raster position by
// the glyph's advance (GetTextExtentPoint32A of that one character; the space included). Glyphs are
// drawn by the GDI text code, so they are the pixels TextOutA draws.
BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);

// The glyph bitmaps those lists hold, one per character code first..first+count-1, for drawing
// the same glyphs another way (a texture). No GL context is needed.
struct FontGlyphBitmap
{
    int width = 0; // 0: the glyph has no lit pixel (bits empty)
    int height = 0;
    float xorig = 0; // glBitmap's origin within the bitmap and advance
    float yorig = 0;
    float advance = 0;
    // glBitmap's layout: rows of (width + 7) / 8 bytes from the bottom up, the most significant
    // bit leftmost.
    std::vector<uint8_t> bits;
};
BOOL GetFontGlyphBitmaps(HDC dc, DWORD first, DWORD count, std::vector<FontGlyphBitmap>& out);

// ---- Video memory ----

// The local video memory in bytes, from GL_NVX_gpu_memory_info or GL_ATI_meminfo when the current
// context (or a context made for the question) lists one of them; otherwise the fixed estimate
// kSoftwareVideoMemoryBytes, which stands for software renderers that texture from main memory.
// FALSE only when no GL context can be had.
BOOL GetLocalVideoMemory(DWORD* totalBytes, DWORD* freeBytes);
constexpr DWORD kSoftwareVideoMemoryBytes = 256u * 1024u * 1024u;

// ---- WGL extensions (reached through wglGetProcAddress) ----

struct HPBUFFERARB__;
using HPBUFFERARB = HPBUFFERARB__*;

// WGL_ARB_pixel_format
constexpr int WGL_NUMBER_PIXEL_FORMATS_ARB = 0x2000;
constexpr int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
constexpr int WGL_DRAW_TO_BITMAP_ARB = 0x2002;
constexpr int WGL_ACCELERATION_ARB = 0x2003;
constexpr int WGL_NEED_PALETTE_ARB = 0x2004;
constexpr int WGL_NEED_SYSTEM_PALETTE_ARB = 0x2005;
constexpr int WGL_SWAP_LAYER_BUFFERS_ARB = 0x2006;
constexpr int WGL_SWAP_METHOD_ARB = 0x2007;
constexpr int WGL_NUMBER_OVERLAYS_ARB = 0x2008;
constexpr int WGL_NUMBER_UNDERLAYS_ARB = 0x2009;
constexpr int WGL_TRANSPARENT_ARB = 0x200A;
constexpr int WGL_SHARE_DEPTH_ARB = 0x200C;
constexpr int WGL_SHARE_STENCIL_ARB = 0x200D;
constexpr int WGL_SHARE_ACCUM_ARB = 0x200E;
constexpr int WGL_SUPPORT_GDI_ARB = 0x200F;
constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;
constexpr int WGL_STEREO_ARB = 0x2012;
constexpr int WGL_PIXEL_TYPE_ARB = 0x2013;
constexpr int WGL_COLOR_BITS_ARB = 0x2014;
constexpr int WGL_RED_BITS_ARB = 0x2015;
constexpr int WGL_RED_SHIFT_ARB = 0x2016;
constexpr int WGL_GREEN_BITS_ARB = 0x2017;
constexpr int WGL_GREEN_SHIFT_ARB = 0x2018;
constexpr int WGL_BLUE_BITS_ARB = 0x2019;
constexpr int WGL_BLUE_SHIFT_ARB = 0x201A;
constexpr int WGL_ALPHA_BITS_ARB = 0x201B;
constexpr int WGL_ALPHA_SHIFT_ARB = 0x201C;
constexpr int WGL_ACCUM_BITS_ARB = 0x201D;
constexpr int WGL_ACCUM_RED_BITS_ARB = 0x201E;
constexpr int WGL_ACCUM_GREEN_BITS_ARB = 0x201F;
constexpr int WGL_ACCUM_BLUE_BITS_ARB = 0x2020;
constexpr int WGL_ACCUM_ALPHA_BITS_ARB = 0x2021;
constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
constexpr int WGL_STENCIL_BITS_ARB = 0x2023;
constexpr int WGL_AUX_BUFFERS_ARB = 0x2024;
constexpr int WGL_NO_ACCELERATION_ARB = 0x2025;
constexpr int WGL_GENERIC_ACCELERATION_ARB = 0x2026;
constexpr int WGL_FULL_ACCELERATION_ARB = 0x2027;
constexpr int WGL_SWAP_EXCHANGE_ARB = 0x2028;
constexpr int WGL_SWAP_COPY_ARB = 0x2029;
constexpr int WGL_SWAP_UNDEFINED_ARB = 0x202A;
constexpr int WGL_TYPE_RGBA_ARB = 0x202B;
constexpr int WGL_TYPE_COLORINDEX_ARB = 0x202C;

// WGL_ARB_pbuffer
constexpr int WGL_DRAW_TO_PBUFFER_ARB = 0x202D;
constexpr int WGL_MAX_PBUFFER_PIXELS_ARB = 0x202E;
constexpr int WGL_MAX_PBUFFER_WIDTH_ARB = 0x202F;
constexpr int WGL_MAX_PBUFFER_HEIGHT_ARB = 0x2030;
constexpr int WGL_PBUFFER_LARGEST_ARB = 0x2033;
constexpr int WGL_PBUFFER_WIDTH_ARB = 0x2034;
constexpr int WGL_PBUFFER_HEIGHT_ARB = 0x2035;
constexpr int WGL_PBUFFER_LOST_ARB = 0x2036;

// WGL_ARB_render_texture
constexpr int WGL_BIND_TO_TEXTURE_RGB_ARB = 0x2070;
constexpr int WGL_BIND_TO_TEXTURE_RGBA_ARB = 0x2071;
constexpr int WGL_TEXTURE_FORMAT_ARB = 0x2072;
constexpr int WGL_TEXTURE_TARGET_ARB = 0x2073;
constexpr int WGL_MIPMAP_TEXTURE_ARB = 0x2074;
constexpr int WGL_TEXTURE_RGB_ARB = 0x2075;
constexpr int WGL_TEXTURE_RGBA_ARB = 0x2076;
constexpr int WGL_NO_TEXTURE_ARB = 0x2077;
constexpr int WGL_TEXTURE_CUBE_MAP_ARB = 0x2078;
constexpr int WGL_TEXTURE_1D_ARB = 0x2079;
constexpr int WGL_TEXTURE_2D_ARB = 0x207A;
constexpr int WGL_MIPMAP_LEVEL_ARB = 0x207B;
constexpr int WGL_CUBE_MAP_FACE_ARB = 0x207C;
constexpr int WGL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB = 0x207D;
constexpr int WGL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB = 0x207E;
constexpr int WGL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB = 0x207F;
constexpr int WGL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB = 0x2080;
constexpr int WGL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB = 0x2081;
constexpr int WGL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB = 0x2082;
constexpr int WGL_FRONT_LEFT_ARB = 0x2083;
constexpr int WGL_FRONT_RIGHT_ARB = 0x2084;
constexpr int WGL_BACK_LEFT_ARB = 0x2085;
constexpr int WGL_BACK_RIGHT_ARB = 0x2086;
constexpr int WGL_AUX0_ARB = 0x2087;

// Errors of the pixel-buffer and pixel-format functions.
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_INVALID_OPERATION = 4317;
constexpr DWORD ERROR_NO_SYSTEM_RESOURCES = 1450;

// The types of the extension functions, for the variables the program loads them into.
using PFNWGLGETEXTENSIONSSTRINGARBPROC = const char* (*)(HDC dc);
using PFNWGLGETEXTENSIONSSTRINGEXTPROC = const char* (*)();
using PFNWGLGETPIXELFORMATATTRIBIVARBPROC = BOOL (*)(HDC dc, int format, int layer, UINT count,
                                                     const int* attributes, int* values);
using PFNWGLGETPIXELFORMATATTRIBFVARBPROC = BOOL (*)(HDC dc, int format, int layer, UINT count,
                                                     const int* attributes, float* values);
using PFNWGLCHOOSEPIXELFORMATARBPROC = BOOL (*)(HDC dc, const int* intAttributes,
                                                const float* floatAttributes, UINT maxFormats,
                                                int* formats, UINT* formatCount);
using PFNWGLCREATEPBUFFERARBPROC = HPBUFFERARB (*)(HDC dc, int format, int width, int height,
                                                   const int* attributes);
using PFNWGLGETPBUFFERDCARBPROC = HDC (*)(HPBUFFERARB pbuffer);
using PFNWGLRELEASEPBUFFERDCARBPROC = int (*)(HPBUFFERARB pbuffer, HDC dc);
using PFNWGLDESTROYPBUFFERARBPROC = BOOL (*)(HPBUFFERARB pbuffer);
using PFNWGLQUERYPBUFFERARBPROC = BOOL (*)(HPBUFFERARB pbuffer, int attribute, int* value);
using PFNWGLBINDTEXIMAGEARBPROC = BOOL (*)(HPBUFFERARB pbuffer, int buffer);
using PFNWGLRELEASETEXIMAGEARBPROC = BOOL (*)(HPBUFFERARB pbuffer, int buffer);
using PFNWGLSETPBUFFERATTRIBARBPROC = BOOL (*)(HPBUFFERARB pbuffer, const int* attributes);
using PFNWGLSWAPINTERVALEXTPROC = BOOL (*)(int interval);
using PFNWGLGETSWAPINTERVALEXTPROC = int (*)();
