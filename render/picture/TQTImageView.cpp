// The picture view: loading, drawing, zoom and scroll.

#include "render/picture/TQTImageView.h"

#include "framework/draw/TCorvaneGDI.h"
#include "platform/powerplant/TMessage.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "render/gl/OpenGLRendererSlot.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kOpaqueDrawMode = 5;
constexpr int16_t kCopyTransfer = 0;

double ClampZoom(double zoom)
{
    if (std::isnan(zoom))
        zoom = (TQTImageView::kMinZoom + TQTImageView::kMaxZoom) / 2.0;
    return std::clamp(zoom, TQTImageView::kMinZoom, TQTImageView::kMaxZoom);
}

float ClampCentre(float centre, double zoom)
{
    const auto e = float(1.0 / zoom / 2.0);
    if (std::isnan(centre))
        return 0.5f;
    return std::clamp(centre, e, 1.0f - e);
}

} // namespace

TQTImageView::TQTImageView(LStream* stream) : LView(stream) {}

LRegisteredObject* TQTImageView::CreateFromStream(LStream* stream)
{
    return new TQTImageView(stream);
}

TQTImageView::~TQTImageView() = default;

FRect TQTImageView::GetLocalFrame() const
{
    TRect16 frame{};
    GetFrameInLocal(frame);
    return FRect{float(frame.top), float(frame.left), float(frame.bottom), float(frame.right)};
}

void TQTImageView::SetFileSpec(const FSSpec& file, bool reload)
{
    mFile = file;
    mReload = reload;
}

void TQTImageView::DrawSelf()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    // A picture read afresh or another picture never shows through an old scaled copy.
    if (mReload || !mTexture.HoldsFile(mFile))
        mCacheKey = CacheKey{};
    if (mReload)
        mTexture.Purge();
    const FRect frame = GetLocalFrame();
    if (mFile.name[0] != 0) {
        const bool same = !mReload && mTexture.HoldsFile(mFile);
        SetRefreshAllWhenResized(true);
        mReload = false;
        mTexture.LoadFile(mFile, 2, gTextureTemplatePixMap, 0, true);
        if (!same) {
            mZoom = 1.0;
            mCentreV = mCentreH = 0.5f;
            BroadcastMessage(kZoomChangedMessage, 0, nullptr);
        }
        // A picture that did not load draws nothing; the frame keeps what was there.
        if (!mTexture.IsLoaded())
            return;
        if (GetOpenGLRenderer() != nullptr || !DrawFromFrameCache(frame)) {
            FRect source{};
            GetSourceRect(source);
            mTexture.DrawRect(frame, source, 1.0, kOpaqueDrawMode, kCopyTransfer);
        }
        DrawOverlay();
    } else {
        port.SetForeColour(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        port.PaintRect(frame);
    }
    mReload = false;
}

bool TQTImageView::DrawFromFrameCache(const FRect& frame)
{
    GWorldPtr picture = mTexture.GetOffscreen().GetWorld();
    const auto width = int16_t(frame.right - frame.left);
    const auto height = int16_t(frame.bottom - frame.top);
    if (picture == nullptr || width <= 0 || height <= 0)
        return false;
    const CacheKey key{picture, mZoom, mCentreV, mCentreH, width, height};
    if (!(key == mCacheKey) || mFrameCache.GetWorld() == nullptr) {
        mCacheKey = CacheKey{};
        PixMapHandle map = mTexture.GetPixMap();
        bool made = false;
        try {
            made = mFrameCache.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, height, width},
                                         Point{0, 0}, map != nullptr ? *map : nullptr);
        } catch (...) {
            made = false;
        }
        GWorldPtr cache = mFrameCache.GetWorld();
        HDC to = made && cache != nullptr ? GetGWorldDC(cache) : nullptr;
        HDC from = GetGWorldDC(picture);
        if (to == nullptr || from == nullptr)
            return false;
        FRect source{};
        GetSourceRect(source);
        const int sx = int(source.left) - picture->portRect.left;
        const int sy = int(source.top) - picture->portRect.top;
        SetStretchBltMode(to, HALFTONE);
        StretchBlt(to, 0, 0, width, height, from, sx, sy, int(source.right - source.left),
                   int(source.bottom - source.top), SRCCOPY);
        mCacheKey = key;
    }
    StretchDrawOffscreen(mFrameCache.GetWorld(), frame, kCopyTransfer, nullptr);
    return true;
}

void TQTImageView::DrawNow()
{
    if (IsVisible())
        Draw(nullptr);
}

void TQTImageView::ZoomBy(double factor, float v, float h)
{
    mZoom = ClampZoom(mZoom * factor);
    mCentreV = ClampCentre(v, mZoom);
    mCentreH = ClampCentre(h, mZoom);
    BroadcastMessage(kZoomChangedMessage, 0, nullptr);
    DrawNow();
}

void TQTImageView::ZoomAboutFrameCentre(double factor)
{
    TRect16 frame{};
    GetFrameInLocal(frame);
    FPoint centre{};
    LocalToPicture(float((frame.top + frame.bottom) / 2), float((frame.left + frame.right) / 2), centre);
    ZoomBy(factor, centre.v, centre.h);
}

float TQTImageView::ScrollToCentre(double position) const
{
    if (std::isnan(position))
        position = 0.5;
    position = std::clamp(position, 0.0, 1.0);
    return float(0.5 + (position - 0.5) * (1.0 - 1.0 / mZoom));
}

void TQTImageView::SetScrollH(double position)
{
    mCentreH = ScrollToCentre(position);
    DrawNow();
}

void TQTImageView::SetScrollV(double position)
{
    mCentreV = ScrollToCentre(position);
    DrawNow();
}

void TQTImageView::GetScrollPosition(FPoint& outPosition) const
{
    if (mZoom > 1.0) {
        const double span = 1.0 - 1.0 / mZoom;
        outPosition.v = float((mCentreV - 0.5) / span + 0.5);
        outPosition.h = float((mCentreH - 0.5) / span + 0.5);
    } else {
        outPosition.v = outPosition.h = 0.5f;
    }
}

void TQTImageView::GetVisibleWindow(FRect& outWindow) const
{
    const auto e = float(1.0 / mZoom / 2.0);
    outWindow = FRect{mCentreV - e, mCentreH - e, mCentreV + e, mCentreH + e};
}

void TQTImageView::GetSourceRect(FRect& outSource) const
{
    const TRect16& r = mTexture.mBounds;
    const float width = float(r.right - r.left);
    const float height = float(r.bottom - r.top);
    FRect window{};
    GetVisibleWindow(window);
    outSource = FRect{r.top + height * window.top, r.left + width * window.left,
                      r.top + height * window.bottom, r.left + width * window.right};
}

void TQTImageView::PictureToLocal(float v, float h, FPoint& outPoint) const
{
    const FRect frame = GetLocalFrame();
    FRect window{};
    GetVisibleWindow(window);
    outPoint.h = float(frame.left + (h - window.left) * mZoom * (frame.right - frame.left));
    outPoint.v = float(frame.top + (v - window.top) * mZoom * (frame.bottom - frame.top));
}

void TQTImageView::LocalToPicture(float v, float h, FPoint& outPoint) const
{
    const FRect frame = GetLocalFrame();
    FRect window{};
    GetVisibleWindow(window);
    const float width = frame.right - frame.left;
    const float height = frame.bottom - frame.top;
    outPoint.h = width > 0.0f ? float((h - frame.left) / width / mZoom + window.left) : window.left;
    outPoint.v = height > 0.0f ? float((v - frame.top) / height / mZoom + window.top) : window.top;
}
