#pragma once
// The program's one drawing port. Every pane, control, window, printed chart and sky layer that
// draws in two dimensions draws through it. It keeps the media layer's current port (colours,
// pen, text settings) in step with a GDI device context, makes pens, brushes and fonts lazily
// when something is drawn, and hands the same calls to the attached renderer (the sky view's
// OpenGL drawer, TPortRenderer) while one is attached. Coordinates are local coordinates of the
// media layer's current port; FPoint is {v, h}, integer entry points take (h, v).

#include "foundation/strings/LString.h"
#include "framework/draw/TDrawingPort.h"
#include "math/FColour.h"
#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

class LPane;
class TPolygon;
class TPortRenderer;
struct FontMetrics;

// Ascent, descent, widest character and leading of the port's font.
struct FontMetrics {
    int16_t ascent = 0;
    int16_t descent = 0;
    int16_t widMax = 0;
    int16_t leading = 0;
};

// Device coordinates of the port's pen moves and rectangles are held in this range.
constexpr int32_t kDeviceCoordinateMin = -28768;
constexpr int32_t kDeviceCoordinateMax = 28767;

// Media-layer transfer mode to GDI raster operation.
int TransferModeToROP2(int16_t mode);
bool PointInRect(const TPoint16& point, const TRect16& rect);
bool PointInDeviceRect(int x, int y, const RECT& rect);
void InsetRect(TRect16& rect, int16_t dh, int16_t dv);
void OffsetRect16(TRect16& rect, int16_t dh, int16_t dv);
int GetScreenBitsPerPixel();
// The media layer needs no start call: its patterns are ready at compile time. Kept for the
// start-up sequence.
void InitQuickDrawGlobals();
// 16-bit colour to the 0..1 float colour (alpha 1), and back (rounded, clamped, NaN 0).
FColour RGBColorToFColour(const RGBColor& colour);
RGBColor FColourToRGBColor(const FColour& colour);
// 0x02BBGGRR: each byte (component + 128, at most 65535) >> 8.
COLORREF PackPortColour(const RGBColor& colour);

class TCorvaneGDI : public TDrawingPort {
public:
    // The one port, made on first use and never destroyed.
    static TCorvaneGDI& Instance();

    // ---- Port and device context ----
    void SetPort(HWND window, HDC dc);
    void ReleasePortDC(HDC dc);
    // SetPort with the pane's native window (its own or the nearest ancestor's) and the device
    // context the pane acquires.
    void SetPortToPane(LPane* pane);
    // The media-layer port's clip handed to the device context (in device coordinates), so that
    // GDI drawing is clipped as the port is; done at SetPort and by StClipSaver when it ends.
    void ApplyPortClip();
    HDC GetDC() const { return mDC; }
    HWND GetWindow() const { return mWindow; }
    int SaveDC();
    void RestoreDC(int level);
    void FlushPort(GrafPtr, void*) {}
    // Attaches the renderer when it is not null and ready; otherwise detaches.
    void SetOpenGLRenderer(TPortRenderer* renderer);
    TPortRenderer* GetOpenGLRenderer() const { return mRenderer; }
    double GetOpacity() const override { return mOpacity; }
    bool IsMenuBarHidden() const { return false; }
    void ShowMenuBar() {}
    void HideMenuBar() {}

    // ---- Media-layer mirror ----
    // Null means the default 32 x 32 ARGB world, made on first use and kept.
    void SetQuickTimePort(GrafPtr port);
    void GetQuickTimePort(GrafPtr* outPort);
    void RefreshQuickTimePort();
    void SetQuickTimeGWorld(GrafPtr world, void* device);
    void GetQuickTimeGWorld(GrafPtr* outWorld, void** outDevice);
    GrafPtr CurrentQuickTimePort();
    void GetPortOrigin(TPoint16& outOrigin);
    GrafPtr GetDefaultWorld();

    // ---- Colours ----
    void SetForeColour(const RGBColor& colour) override;
    void GetForeColour(RGBColor& outColour) const override;
    void SetBackColour(const RGBColor& colour);
    // The device context's background colour; black without a device context.
    void GetBackColour(RGBColor& outColour) const;

    // ---- Pen, pattern and brush ----
    void SetPenSize(const FPoint& size);
    void SetPenMode(int16_t mode);
    void SetPenPattern(const Pattern& pattern);
    void ResetPen();
    void GetPenState(TPenState& outState) const override;
    void GetPenState(PenState& outState) const;
    void SetPenState(const PenState* state);
    void HidePen();
    void ShowPen();
    void SetPatternsAsSolid(bool solid) { mPatternsAsSolid = solid; InvalidateBrush(); }
    bool GetPatternsAsSolid() const { return mPatternsAsSolid; }
    void InvalidatePen() { mPenStale = true; }
    void InvalidateBrush() { mBrushStale = true; }
    void SelectPen();
    void SelectPatternBrush();
    static bool IsSolidPattern(const Pattern& pattern);
    static HBITMAP MakePatternBitmap(const Pattern& pattern);
    void NotifyPrintoutPenWidth(double) {}
    void DeleteReplacedBrush(HGDIOBJ brush);
    void DeleteReplacedPen(HGDIOBJ pen);
    bool IsPenStale() const { return mPenStale; }
    bool IsBrushStale() const { return mBrushStale; }
    bool IsFontStale() const { return mFontStale; }
    bool IsTextColourStale() const { return mTextColourStale; }

    // ---- Conversions ----
    // The rectangle in device coordinates, right and bottom one past the rectangle's.
    void ToDeviceRect(const TRect16& rect, RECT& outRect) const;
    POINT ToDevicePoint(const TPoint16& point) const;

    // ---- Lines and shapes ----
    void MoveTo(int h, int v) { MoveToF(FPoint{float(v), float(h)}); }
    void MoveToF(const FPoint& point);
    void LineTo(int h, int v) { LineToF(FPoint{float(v), float(h)}); }
    void LineToF(const FPoint& point);
    void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                  uint16_t stipple) override;
    bool RecordPoint(const FPoint& point);
    void FrameRect(const FRect& rect);
    void PaintRect(const FRect& rect);
    void EraseRect(const FRect& rect);
    void FillRectWithPattern(const FRect& rect, const Pattern& pattern);
    void InvertRect(const FRect& rect);
    void FrameRoundRect(const FRect& rect, int16_t, int16_t) { FrameRect(rect); }
    void PaintRoundRect(const FRect& rect, int16_t, int16_t) { PaintRect(rect); }
    void PaintOval(const FRect& rect);
    void FrameOval(const FRect& rect);
    void DrawCircle(const FPoint& centre, double radius, const FColour& colour, float width,
                    bool continuous, bool dashed);
    void DrawArc(const FPoint& centre, double startDegrees, double endDegrees, double radius,
                 bool continuous);
    void FillRing(const FPoint& centre, float inner, float outer, const FColour& colour);
    void FillQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4, int mode,
                  const FColour& colour);
    void DrawTriangle(const FPoint& a, const FPoint& b, const FPoint& c, int mode,
                      const FColour& colour, bool outline, float width);
    // transform 0 draws plainly, 1 (disabled) at half opacity.
    void PlotIcon(int16_t id, const FRect& rect, int16_t transform = 0);
    void DrawBitmapResource(int16_t id, const FRect& rect);
    void DrawPicture(Handle picture, const FRect& rect);
    void CopyBits(const PixMap* source, const PixMap* destination, const Rect* sourceRect,
                  const Rect* destinationRect, int16_t mode, RgnHandle mask);
    // The rectangle is in device coordinates.
    void ScrollRect(void*, const TRect16& rect, int16_t dh, int16_t dv);

    // ---- Text ----
    int32_t TextWidth(const LString& text);
    int32_t TextWidth(const unsigned char* text);
    void DrawString(const LString& text) { DrawString(text.ConstTextPtr()); }
    void DrawString(const unsigned char* text);
    void DrawStringAligned(const FPoint& position, const LString& text, uint8_t alignment);
    void DrawChar(char c);
    void DrawStringAngled(const FPoint& position, const LString& text, double angleDegrees);
    void SetTextSize(int16_t size);
    void SetTextFontID(int16_t font);
    void SetTextStyle(uint8_t style);
    void SetTextMode(int16_t mode);
    void SetTextFaceName(const LString& name);
    void GetTextFaceName(LString& outName) const { outName = mFaceName; }
    void InvalidateFont() { mFontStale = true; }
    void InvalidateTextColour() { mTextColourStale = true; }
    void SelectCurrentFont();
    void SelectTextColour();
    void GetFontMetrics(FontMetrics& outMetrics);
    // Text widths and font metrics are remembered by font and text; a change of theme (or of
    // the fonts the program can find) forgets them. Freeing the font cache forgets them too.
    static void ForgetTextMeasures();

    // ---- Polygons ----
    TPolygon* GetRecordingPolygon() const { return mRecordingPolygon; }
    void SetRecordingPolygon(TPolygon* polygon) { mRecordingPolygon = polygon; }

    // The device offset of the current window inside its parent (child windows), cached at
    // SetPort.
    POINT GetChildWindowOffset() const { return mChildOffset; }

private:
    TCorvaneGDI();
    ~TCorvaneGDI() override;

    GrafPtr QTPort() const;
    void DeselectOwnObjects();
    bool BorrowDC();
    void ReturnBorrowedDC();
    POINT DeviceOrigin() const;

    double mOpacity = 1.0;
    TPortRenderer* mRenderer = nullptr;
    HDC mDC = nullptr;
    HWND mWindow = nullptr;
    HBRUSH mForegroundBrush = nullptr;
    HPEN mOwnPen = nullptr;       // the pen the port made and selected, if any
    HBRUSH mOwnBrush = nullptr;   // the brush the port made and selected, if any
    bool mPatternsAsSolid = false;
    bool mFontStale = true;
    bool mTextColourStale = true;
    bool mBrushStale = true;
    bool mPenStale = true;
    TPolygon* mRecordingPolygon = nullptr;
    GrafPtr mQuickTimePort = nullptr;
    GrafPtr mDefaultWorld = nullptr;
    LStr255 mFaceName;
    POINT mChildOffset = {0, 0};
};

// The port's current media-layer port.
GrafPtr GetCurrentQuickTimePort();
