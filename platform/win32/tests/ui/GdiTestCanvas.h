#pragma once
// A memory DC over a 32-bit DIB section, for GDI pixel tests.

#include "platform/win32/WinGdi.h"

#include <string>

namespace gditest {

class Canvas {
public:
    // A top-down (or bottom-up) 32-bit DIB section of width x height, filled with `fill`.
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255), bool topDown = true)
        : mWidth(width), mHeight(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        mBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &mBits, nullptr, 0);
        mDC = CreateCompatibleDC(nullptr);
        mOld = SelectObject(mDC, mBitmap);
        Fill(fill);
    }
    ~Canvas()
    {
        SelectObject(mDC, mOld);
        DeleteObject(mBitmap);
        DeleteDC(mDC);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return mDC; }
    HBITMAP bitmap() const { return mBitmap; }
    void* bits() const { return mBits; }

    void Fill(COLORREF colour)
    {
        HBRUSH b = CreateSolidBrush(colour);
        RECT r{0, 0, mWidth, mHeight};
        FillRect(mDC, &r, b);
        DeleteObject(b);
    }

    COLORREF At(int x, int y) const { return GetPixel(mDC, x, y); }

    // The pixels as rows of characters: '#' for `ink`, '.' for anything else.
    std::string Picture(COLORREF ink, int left, int top, int right, int bottom) const
    {
        std::string out;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                out += At(x, y) == ink ? '#' : '.';
            out += '\n';
        }
        return out;
    }

    // Count of pixels of colour `ink`.
    int Count(COLORREF ink) const
    {
        int n = 0;
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                n += At(x, y) == ink;
        return n;
    }

private:
    int mWidth;
    int mHeight;
    void* mBits = nullptr;
    HBITMAP mBitmap = nullptr;
    HDC mDC = nullptr;
    HGDIOBJ mOld = nullptr;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

} // namespace gditest
