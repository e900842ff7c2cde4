#pragma once
// Turned text labels for one drawing pass of a scene: through the attached renderer, with a
// turned GDI font straight onto the device context (printing), or drawn into a small off-screen
// image and mapped turned onto the scene's pixels. Angles are radians; positive turns clockwise
// on screen.

#include "framework/draw/TFontFace.h"
#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class LString;
class TLabelScene;
struct FontMetrics;

class TLabelPainter {
public:
    TLabelPainter() = default;
    ~TLabelPainter();
    TLabelPainter(const TLabelPainter&) = delete;
    TLabelPainter& operator=(const TLabelPainter&) = delete;

    // A text scale that is not finite or not above 0, or an image that cannot be made, leaves
    // the painter not ready (it then draws plainly).
    void Begin(TLabelScene* scene, bool direct);
    void SetFont(const LString& name, int32_t size, const RGBColor& colour, double scale,
                 uint8_t style);
    int16_t MeasureText(const LString& text, FontMetrics& outMetrics);
    void DrawLabelString(const LString& text, const FPoint& anchor, double angle, int16_t width,
                         const FontMetrics& metrics, TLabelScene* scene, double fade);
    void DrawDirect(const LString& text, const FPoint& anchor, double angle);
    void DrawThroughImage(const LString& text, const FPoint& anchor, double angle, int16_t width,
                          const FontMetrics& metrics, TLabelScene* scene);

    bool IsReady() const { return mReady; }
    GrafPtr GetImage() const { return mImage; }
    const Rect& GetImageRect() const { return mImageRect; }
    // The escapement (tenths of a degree) a turned GDI font gets for the angle.
    static int32_t EscapementForAngle(double angle);

private:
    void ReleaseImage();

    bool mDirect = false;
    GrafPtr mImage = nullptr;
    GrafPtr mSavedPort = nullptr;
    void* mSavedDevice = nullptr;
    Rect mImageRect = {0, 0, 0, 0};
    bool mReady = false;
    TLabelScene* mScene = nullptr;
    TFontFace mFont;
    RGBColor mColour = {0, 0, 0};
    double mTextScale = 1.0;
};

// The angle that turns a label at the point to face the view's (raised) centre; 0 without a
// rendering context or within 5 pixels of the centre.
double GetAngleFromViewCentre(TLabelScene* scene, const FPoint& point);
