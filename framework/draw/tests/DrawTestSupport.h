#pragma once
// A memory DC over a 32-bit DIB section that the drawing port draws into, a fresh media-layer
// port for each test, and a renderer that records what the port hands it.

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPolygon.h"
#include "framework/draw/TPortRenderer.h"
#include "math/FColour.h"
#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinGdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawtest {

class Canvas {
public:
    Canvas(int width, int height) : mWidth(width), mHeight(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        mBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &mBits, nullptr, 0);
        mDC = CreateCompatibleDC(nullptr);
        mOld = SelectObject(mDC, mBitmap);
        Fill(RGB(255, 255, 255));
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
    void Fill(COLORREF colour)
    {
        HBRUSH b = CreateSolidBrush(colour);
        RECT r{0, 0, mWidth, mHeight};
        FillRect(mDC, &r, b);
        DeleteObject(b);
    }
    COLORREF At(int x, int y) const { return GetPixel(mDC, x, y) & 0xFFFFFF; }
    int Count(COLORREF ink) const
    {
        int n = 0;
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                n += At(x, y) == ink;
        return n;
    }
    // The bounding box of the pixels of `ink` (left, top, right, bottom inclusive); all -1 when
    // none.
    RECT Box(COLORREF ink) const
    {
        RECT r{-1, -1, -1, -1};
        bool any = false;
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                if (At(x, y) == ink) {
                    if (!any)
                        r = RECT{x, y, x, y};
                    any = true;
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x);
                    r.bottom = std::max<LONG>(r.bottom, y);
                }
        return r;
    }

private:
    int mWidth;
    int mHeight;
    void* mBits = nullptr;
    HBITMAP mBitmap = nullptr;
    HDC mDC = nullptr;
    HGDIOBJ mOld = nullptr;
};

class RecordingRenderer : public TPortRenderer {
public:
    struct Line {
        FPoint from, to;
        FColour colour;
        float width;
    };
    bool IsReady() const override { return ready; }
    void SetDrawMode(int mode) override { modes.push_back(mode); }
    void SetLineWidth(float width) override { lineWidth = width; }
    void DisableTexturing() override { ++texturingOff; }
    void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                  uint16_t) override
    {
        lines.push_back({from, to, colour, width});
    }
    void FillRect(const FRect& rect, const FColour& colour) override
    {
        fills.push_back(rect);
        fillColours.push_back(colour);
    }
    void DrawQuadStrip(const FPoint*, int32_t count, const FColour&) override
    {
        stripCounts.push_back(count);
    }
    void DrawQuad(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FColour&) override
    {
        ++quads;
    }
    void DrawTriangle(const FPoint&, const FPoint&, const FPoint&, const FColour&, bool outline,
                      float) override
    {
        triangleOutlines.push_back(outline);
    }
    void DrawBitmapFontString(const FPoint& position, const unsigned char*, int16_t, uint8_t,
                              const unsigned char* text, const FColour&) override
    {
        strings.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
        stringPositions.push_back(position);
    }
    void FillPolygonsTessellated(TPolygon* const* polygons, int32_t count) override
    {
        for (int32_t i = 0; i < count; ++i) {
            polygons[i]->PrepareTessellationVertices(i % 2 == 0);
            polygonCounts.push_back(polygons[i]->GetCount());
            polygonColours.push_back(polygons[i]->GetFillColour());
        }
    }
    bool DrawGLTextLabel(const unsigned char*, int16_t, int16_t, int16_t, uint8_t,
                         const unsigned char* text, int16_t, const FPoint& anchor,
                         const FColour& colour, double angle) override
    {
        labels.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
        labelAnchors.push_back(anchor);
        labelColours.push_back(colour);
        labelAngles.push_back(angle);
        return true;
    }

    bool ready = true;
    std::vector<int> modes;
    float lineWidth = 1.0f;
    int texturingOff = 0;
    std::vector<Line> lines;
    std::vector<FRect> fills;
    std::vector<FColour> fillColours;
    std::vector<int32_t> stripCounts;
    int quads = 0;
    std::vector<bool> triangleOutlines;
    std::vector<std::string> strings;
    std::vector<FPoint> stringPositions;
    std::vector<int32_t> polygonCounts;
    std::vector<FColour> polygonColours;
    std::vector<std::string> labels;
    std::vector<FPoint> labelAnchors;
    std::vector<FColour> labelColours;
    std::vector<double> labelAngles;
};

// Each test starts with a fresh media-layer port and the drawing port on a 64 x 64 canvas (or
// without a device context), no renderer, no recording polygon.
class PortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::SetPort(&mPort);
        port().SetOpenGLRenderer(nullptr);
        port().SetPatternsAsSolid(false);
        port().SetRecordingPolygon(nullptr);
        port().SetPort(nullptr, mCanvas.dc());
        port().SetPenMode(8);
    }
    void TearDown() override
    {
        port().SetOpenGLRenderer(nullptr);
        port().SetPatternsAsSolid(false);
        port().SetPort(nullptr, nullptr);
        ::SetPort(nullptr);
    }
    static TCorvaneGDI& port() { return TCorvaneGDI::Instance(); }
    void Attach(RecordingRenderer& renderer) { port().SetOpenGLRenderer(&renderer); }

    GrafPort mPort;
    Canvas mCanvas{64, 64};
};

} // namespace drawtest
