// Turned labels: renderer, direct GDI and image paths, and the angle toward the view's centre.
#include "framework/draw/TLabelPainter.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TLabelScene.h"
#include "framework/draw/TPortRenderer.h"
#include "framework/resources/FontCache.h"
#include "math/WholeNumbers.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

TLabelScene* sCurrentScene = nullptr;
TImageParallelogramMapper* sMapper = nullptr;

TCorvaneGDI& Port() { return TCorvaneGDI::Instance(); }

} // namespace

TLabelScene* GetCurrentLabelScene() { return sCurrentScene; }
void SetCurrentLabelScene(TLabelScene* scene) { sCurrentScene = scene; }
TImageParallelogramMapper* GetImageParallelogramMapper() { return sMapper; }
void SetImageParallelogramMapper(TImageParallelogramMapper* mapper) { sMapper = mapper; }

TLabelPainter::~TLabelPainter() { ReleaseImage(); }

void TLabelPainter::ReleaseImage()
{
    if (mImage != nullptr)
        DisposeGWorld(mImage);
    mImage = nullptr;
}

int32_t TLabelPainter::EscapementForAngle(double angle)
{
    return TruncateToWhole<int32_t>(angle * -10.0 * 57.29577951308232);
}

void TLabelPainter::Begin(TLabelScene* scene, bool direct)
{
    mDirect = direct;
    mScene = scene;
    mReady = true;
    mTextScale = scene != nullptr ? scene->GetLabelScale() : 1.0;
    if (!std::isfinite(mTextScale) || mTextScale <= 0.0) {
        mReady = false;
        return;
    }
    if (direct || Port().GetOpenGLRenderer() != nullptr)
        return;
    ReleaseImage();
    Port().GetQuickTimeGWorld(&mSavedPort, &mSavedDevice);
    mImageRect = Rect{0, 0, TruncateToWhole<int16_t>(64.0 * mTextScale),
                      TruncateToWhole<int16_t>(300.0 * mTextScale)};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &mImageRect, nullptr, nullptr, 0) != noErr) {
        mReady = false;
        return;
    }
    mImage = world;
}

void TLabelPainter::SetFont(const LString& name, int32_t size, const RGBColor& colour,
                            double scale, uint8_t style)
{
    if (!mReady)
        return;
    mFont.SetName(name);
    mFont.SetSize(size);
    mFont.SetStyle(style);
    mColour = colour;
    if (mDirect || Port().GetOpenGLRenderer() != nullptr || mImage == nullptr)
        return;
    SetGWorld(mImage, nullptr);
    int16_t number = 0;
    GetFNum(name.ConstTextPtr(), &number);
    TextFont(number);
    TextSize(TruncateToWhole<int16_t>(double(size) * scale));
    TextFace(style);
    RGBForeColor(&colour);
    SetGWorld(mSavedPort, static_cast<GDHandle>(mSavedDevice));
}

int16_t TLabelPainter::MeasureText(const LString& text, FontMetrics& outMetrics)
{
    if (!mReady)
        return 0;
    if (mDirect || Port().GetOpenGLRenderer() != nullptr || mImage == nullptr) {
        mFont.Apply(mTextScale);
        Port().GetFontMetrics(outMetrics);
        return TruncateToWhole<int16_t>(Port().TextWidth(text));
    }
    SetGWorld(mImage, nullptr);
    const int16_t width = StringWidth(text.ConstTextPtr());
    FontInfo info{};
    GetFontInfo(&info);
    outMetrics = FontMetrics{info.ascent, info.descent, info.widMax, info.leading};
    SetGWorld(mSavedPort, static_cast<GDHandle>(mSavedDevice));
    return width;
}

void TLabelPainter::DrawLabelString(const LString& text, const FPoint& anchor, double angle,
                                    int16_t width, const FontMetrics& metrics, TLabelScene* scene,
                                    double fade)
{
    if (!mReady) {
        Port().MoveToF(anchor);
        Port().DrawString(text);
        return;
    }
    if (TPortRenderer* renderer = Port().GetOpenGLRenderer()) {
        FColour colour = RGBColorToFColour(mColour);
        colour.red *= float(fade);
        colour.green *= float(fade);
        colour.blue *= float(fade);
        colour.red = std::clamp(std::isnan(colour.red) ? 0.0f : colour.red, 0.0f, 1.0f);
        colour.green = std::clamp(std::isnan(colour.green) ? 0.0f : colour.green, 0.0f, 1.0f);
        colour.blue = std::clamp(std::isnan(colour.blue) ? 0.0f : colour.blue, 0.0f, 1.0f);
        renderer->DrawGLTextLabel(mFont.GetNameRef().ConstTextPtr(),
                                  TruncateToWhole<int16_t>(mFont.GetSize()), metrics.ascent,
                                  metrics.descent, uint8_t(mFont.GetStyle()), text.ConstTextPtr(),
                                  width, anchor, colour, angle);
        return;
    }
    if (mDirect)
        DrawDirect(text, anchor, angle);
    else
        DrawThroughImage(text, anchor, angle, width, metrics, scene);
}

void TLabelPainter::DrawDirect(const LString& text, const FPoint& anchor, double angle)
{
    Port().SetForeColour(mColour);
    mFont.Apply(mTextScale);
    HDC dc = Port().GetDC();
    if (dc != nullptr) {
        const int32_t height = TruncateToWhole<int32_t>(double(mFont.GetSize()) * mTextScale);
        HFONT font = CreateFontByName(mFont.GetNameRef(), height, nullptr, EscapementForAngle(angle));
        SetTextColor(dc, PackPortColour(mColour));
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old = SelectObject(dc, font);
        TextOutA(dc, std::clamp(TruncateToWhole<int>(anchor.h), kDeviceCoordinateMin, kDeviceCoordinateMax),
                 std::clamp(TruncateToWhole<int>(anchor.v), kDeviceCoordinateMin, kDeviceCoordinateMax),
                 text.Chars(), text.Length());
        SelectObject(dc, old);
        DeleteObject(font);
        Port().InvalidateFont();
        Port().InvalidateTextColour();
    }
    Port().SetForeColour(mColour);
    mFont.Apply(mTextScale);
}

void TLabelPainter::DrawThroughImage(const LString& text, const FPoint& anchor, double angle,
                                     int16_t width, const FontMetrics& metrics, TLabelScene* scene)
{
    if (mImage == nullptr)
        return;
    // 1. The text's rectangle, cut to the image.
    Rect r{0, 0, ClampToInt16(double(metrics.ascent) + metrics.descent + 2),
           ClampToInt16(double(width) + 1)};
    r.bottom = std::min(r.bottom, mImageRect.bottom);
    r.right = std::min(r.right, mImageRect.right);
    if (r.bottom <= 0 || r.right <= 0)
        return;
    // 2. The sky under the label; the night sky when the scene has no background layer.
    RGBColor sky{0, 0, 0};
    if (scene == nullptr || !scene->GetSkyColour(anchor, sky))
        sky = RGBColor{0, 0, 0};
    // 3. The text on the sky colour in the image.
    SetGWorld(mImage, nullptr);
    RGBBackColor(&sky);
    EraseRect(&r);
    ::MoveTo(0, ClampToInt16(double(metrics.ascent) + 1));
    ::DrawString(text.ConstTextPtr());
    SetGWorld(mSavedPort, static_cast<GDHandle>(mSavedDevice));
    // 4. The corners turned about the anchor.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    auto turn = [&](double v, double h) {
        return FPoint{float(h * s + v * c + anchor.v), float(h * c - v * s + anchor.h)};
    };
    const FPoint topLeft = turn(-(metrics.ascent + 1.0), 0.0);
    const FPoint topRight = turn(-(metrics.ascent + 1.0), width + 1.0);
    const FPoint bottomLeft = turn(metrics.descent + 1.0, 0.0);
    // 5.-7. The image's rows mapped onto the scene's pixels.
    PixMapHandle map = GetGWorldPixMap(mImage);
    PixMap* screen = scene != nullptr ? scene->GetScreenPixels() : nullptr;
    if (sMapper == nullptr || screen == nullptr || !LockPixels(map))
        return;
    const uint32_t rowBytes = PixMapRowBytes(**map);
    const int32_t height = int32_t((*map)->bounds.bottom) - (*map)->bounds.top;
    std::vector<const uint8_t*> rows;
    try {
        rows.resize(size_t(height) + 3);
    } catch (const std::bad_alloc&) {
        UnlockPixels(map);
        return;
    }
    const auto* base = reinterpret_cast<const uint8_t*>((*map)->baseAddr);
    rows[0] = base;
    for (int32_t i = 0; i < height; ++i)
        rows[size_t(i) + 1] = base + size_t(i) * rowBytes;
    // The entry after the last row is the end of the pixels, so that sampling below the last row
    // never reads past them.
    rows[size_t(height) + 1] = base + size_t(height) * rowBytes;
    rows[size_t(height) + 2] = rows[size_t(height) + 1];
    sMapper->DrawImageParallelogram(rows.data(), **map, r, topLeft, topRight, bottomLeft, *screen,
                                    100);
    UnlockPixels(map);
}

double GetAngleFromViewCentre(TLabelScene* scene, const FPoint& point)
{
    if (scene == nullptr || !scene->IsOpenGLReady())
        return 0.0;
    FRect r = scene->GetFrameFRect();
    const double d = (double(r.right - r.left) - double(r.bottom - r.top)) / 2.0;
    if (d > 0) {
        r.left = float(r.left + d);
        r.right = float(r.right - d);
    } else {
        r.top = float(r.top - d);
        r.bottom = float(r.bottom + d);
    }
    FPoint centre{(r.top + r.bottom) / 2.0f, (r.left + r.right) / 2.0f};
    const double a = scene->GetLabelTurnPreference();
    double k = (90.0 - a) / 50.0;
    k = std::isnan(k) ? 0.0 : std::clamp(k, 0.0, 1.0);
    centre.v = float(centre.v - k * (r.bottom - r.top));
    FPoint o;
    FPoint::Subtract(point, centre, o);
    if (!(std::hypot(o.v, o.h) > 5.0))
        return 0.0;
    return -std::atan2(double(o.h), double(o.v));
}
