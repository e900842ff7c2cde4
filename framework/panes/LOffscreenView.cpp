#include "framework/panes/LOffscreenView.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/OffscreenOrigin.h"
#include "math/TTimer.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/draw/QDDrawing.h"

namespace {
OffscreenBufferMaker gBufferMaker = nullptr;
LOffscreenView::BlitReporter gBlitReporter = nullptr;
// The world being drawn into, and the port point of its first pixel.
HDC sWorldDC = nullptr;
TPoint16 sWorldPortPoint{0, 0};
} // namespace

void SetOffscreenBufferMaker(OffscreenBufferMaker maker)
{
    gBufferMaker = maker;
}

LOffscreenBuffer* MakeOffscreenBuffer()
{
    return gBufferMaker != nullptr ? gBufferMaker() : nullptr;
}

void LOffscreenView::SetBlitReporter(BlitReporter reporter)
{
    gBlitReporter = reporter;
}

LOffscreenView::LOffscreenView(const PaneSettings& pane, const ViewSettings& view) : LView(pane, view) {}

void SetOffscreenDrawingOrigin(HDC world, TPoint16 portPointOfFirstPixel)
{
    sWorldDC = world;
    sWorldPortPoint = world != nullptr ? portPointOfFirstPixel : TPoint16{0, 0};
}

TPoint16 GetOffscreenDrawingShift(HDC dc)
{
    return dc != nullptr && dc == sWorldDC ? sWorldPortPoint : TPoint16{0, 0};
}

LOffscreenView::LOffscreenView(LStream* stream) : LView(stream) {}

LRegisteredObject* LOffscreenView::CreateFromStream(LStream* stream)
{
    return new LOffscreenView(stream);
}

LOffscreenView::~LOffscreenView() = default;

HDC LOffscreenView::AcquireDC()
{
    if (mDrawingOffscreen && mOffscreenDC != nullptr)
        return mOffscreenDC;
    return LView::AcquireDC();
}

void LOffscreenView::Draw(RgnHandle updateRegion, bool withSubPanes, bool)
{
    try {
        DrawOffscreen(updateRegion, withSubPanes);
    } catch (const LException&) {
        DrawOffscreen(updateRegion, withSubPanes); // one more attempt; a second error goes on
    }
}

bool LOffscreenView::SelectAsPort()
{
    if (!mDrawingOffscreen)
        return LView::SelectAsPort();
    if (mHasSavedWorld)
        TCorvaneGDI::Instance().SetPort(nullptr, mOffscreenDC);
    return mHasSavedWorld;
}

void LOffscreenView::SubImageChanged(LView* subView)
{
    if (mSuperView != nullptr)
        mSuperView->SubImageChanged(subView);
}

void LOffscreenView::DrawOffscreen(RgnHandle updateRegion, bool withSubPanes)
{
    if (!IsVisible() || !PrepareDrawing(nullptr)) {
        mHasSavedWorld = false;
        mOffscreenDC = nullptr;
        return;
    }
    SetRectRgn(mUpdateRegion, mRevealedRect.left, mRevealedRect.top, mRevealedRect.right,
               mRevealedRect.bottom);
    if (updateRegion != nullptr)
        SectRgn(mUpdateRegion, updateRegion, mUpdateRegion);
    if (!EmptyRgn(mUpdateRegion)) {
        Rect bounds;
        GetRegionBounds(mUpdateRegion, &bounds);
        TPoint16 origin;
        GetPortOrigin(origin);
        bounds.top = int16_t(bounds.top + origin.v);
        bounds.bottom = int16_t(bounds.bottom + origin.v);
        bounds.left = int16_t(bounds.left + origin.h);
        bounds.right = int16_t(bounds.right + origin.h);

        bool madeEnvironment = false;
        bool madeWorld = false;
        // What this draw made goes again, however the draw ends.
        auto releaseWorld = [&] {
            if (madeWorld)
                mOffscreenEnvironment->Configure(LOffscreenBuffer::kNone, bounds, Point{0, 0});
            if (madeEnvironment) {
                delete mOffscreenEnvironment;
                mOffscreenEnvironment = nullptr;
            }
            SetEmptyRgn(mUpdateRegion);
            mHasSavedWorld = false;
            mOffscreenDC = nullptr;
        };
        bool ready = mOffscreenEnvironment != nullptr && mOffscreenEnvironment->HasOffscreen();
        if (!ready) {
            if (mOffscreenEnvironment == nullptr) {
                mOffscreenEnvironment = MakeOffscreenBuffer();
                madeEnvironment = mOffscreenEnvironment != nullptr;
            }
            if (mOffscreenEnvironment != nullptr) {
                TPoint16 global{0, 0};
                LocalToPortPoint(global);
                PortToGlobalPoint(global);
                ready = mOffscreenEnvironment->Configure(LOffscreenBuffer::kOffscreen, bounds,
                                                         Point{global.v, global.h});
                madeWorld = ready;
            }
        }
        if (ready) {
            mOffscreenEnvironment->BeginDraw();
            ApplyColours();
            mOffscreenDC = mOffscreenEnvironment->GetBufferDC();
            mHasSavedWorld = true;
            mDrawingOffscreen = true;
            // The world's first pixel is the top-left of the bounds, a point of the port.
            TPoint16 firstPixel{bounds.left, bounds.top};
            LocalToPortPoint(firstPixel);
            SetOffscreenDrawingOrigin(mOffscreenDC, firstPixel);
            try {
                ForgetFocus(nullptr);
                PrepareDrawing(nullptr);
                TRect16 frame;
                GetFrameInLocal(frame);
                if (ExecuteAttachments(msg_DrawOrPrint, &frame))
                    DrawSelf();
                ForgetFocus(nullptr);
                PrepareDrawing(nullptr);
                if (withSubPanes)
                    DrawSubPanes();
            } catch (...) {
                SetOffscreenDrawingOrigin(nullptr, TPoint16{0, 0});
                mDrawingOffscreen = false;
                ForgetFocus(nullptr);
                mOffscreenEnvironment->EndDraw();
                releaseWorld();
                throw;
            }
            SetOffscreenDrawingOrigin(nullptr, TPoint16{0, 0});
            mDrawingOffscreen = false;
            ForgetFocus(nullptr);
            mOffscreenEnvironment->EndDraw();
            PrepareDrawing(nullptr);

            TTimer blit;
            mOffscreenEnvironment->BlitToPort();
            if (gBlitReporter != nullptr)
                gBlitReporter(this, blit.ElapsedMilliseconds());
        }
        releaseWorld();
        return;
    }
    SetEmptyRgn(mUpdateRegion);
    mHasSavedWorld = false;
    mOffscreenDC = nullptr;
}
