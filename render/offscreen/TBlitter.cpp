#include "render/offscreen/TBlitter.h"

TBlitter::~TBlitter()
{
    Release();
}

void TBlitter::Release()
{
    if (mBitmap != nullptr)
        DeleteObject(mBitmap);
    mBitmap = nullptr;
    mSaved = false;
}

void TBlitter::SetSize(HDC dc, int32_t width, int32_t height)
{
    Release();
    mWidth = width > 0 ? width : 0;
    mHeight = height > 0 ? height : 0;
    if (dc == nullptr || mWidth == 0 || mHeight == 0)
        return;
    mBitmap = CreateCompatibleBitmap(dc, mWidth, mHeight);
}

void TBlitter::SaveBackground(HDC dc, int32_t h, int32_t v)
{
    if (mBitmap == nullptr || dc == nullptr)
        return;
    HDC memory = CreateCompatibleDC(dc);
    if (memory == nullptr)
        return;
    HGDIOBJ old = SelectObject(memory, mBitmap);
    BitBlt(memory, 0, 0, mWidth, mHeight, dc, h, v, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    mSavedH = h;
    mSavedV = v;
    mSaved = true;
}

void TBlitter::RestoreBackground(HDC dc)
{
    if (mBitmap == nullptr || dc == nullptr || !mSaved)
        return;
    HDC memory = CreateCompatibleDC(dc);
    if (memory == nullptr)
        return;
    HGDIOBJ old = SelectObject(memory, mBitmap);
    BitBlt(dc, mSavedH, mSavedV, mWidth, mHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    mSaved = false;
}
