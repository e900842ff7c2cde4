#pragma once
// A label store: an off-screen copy of the pixels behind a label drawn over a window, so that the
// label can move without the picture under it being drawn again. Save copies the area at a point
// of the device context, restore puts the last saved copy back. A store of no width or height
// holds no bitmap, and its save and restore do nothing.

#include "platform/win32/WinGdi.h"

#include <cstdint>

class TBlitter
{
public:
    TBlitter() = default;
    ~TBlitter();
    TBlitter(const TBlitter&) = delete;
    TBlitter& operator=(const TBlitter&) = delete;

    // Makes the store's bitmap for the device context (the old one goes).
    void SetSize(HDC dc, int32_t width, int32_t height);
    // Copies the area whose top-left corner is at (h, v) of the device context.
    void SaveBackground(HDC dc, int32_t h, int32_t v);
    // Puts the last saved area back where it came from; nothing before a save.
    void RestoreBackground(HDC dc);
    // Around the drawing of the label (the device context's state is the caller's).
    void BeginDrawing() { mDrawing = true; }
    void EndDrawing() { mDrawing = false; }

    bool HasBitmap() const { return mBitmap != nullptr; }
    bool HasSaved() const { return mSaved; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }

private:
    void Release();

    HBITMAP mBitmap = nullptr;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mSavedH = 0;
    int32_t mSavedV = 0;
    bool mSaved = false;
    bool mDrawing = false;
};
