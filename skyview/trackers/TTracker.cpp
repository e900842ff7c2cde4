#include "skyview/trackers/TTracker.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "framework/panes/LView.h"
#include "framework/shell/TWindowsOS.h"
#include "platform/win32/WinGdi.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/TSituation.h"

#include <chrono>
#include <thread>

namespace {

constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kRedoTexts = 11001;
constexpr auto kIdleWait = std::chrono::milliseconds(8);

TTracker::ButtonReader sButtonReader = nullptr;
TTracker::MouseReader sMouseReader = nullptr;

bool IsButtonDown()
{
    return sButtonReader != nullptr ? sButtonReader() : gOS.IsPrimaryButtonDown();
}

void SetPenMode(int16_t mode)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPenMode(mode);
    port.SetTextFontID(mode);
}

} // namespace

TTracker::ButtonReader TTracker::SetButtonReader(ButtonReader reader)
{
    ButtonReader previous = sButtonReader;
    sButtonReader = reader;
    return previous;
}

TTracker::MouseReader TTracker::SetMouseReader(MouseReader reader)
{
    MouseReader previous = sMouseReader;
    sMouseReader = reader;
    return previous;
}

TTracker::TTracker(const TPoint16& start, LView* inView)
    : anchor{float(start.v), float(start.h)}, view(inView)
{
}

TTracker::~TTracker()
{
    if (sOverlayTracker == this)
        sOverlayTracker = nullptr;
}

TPoint16 TTracker::AnchorPoint() const
{
    return anchor.ToPoint16();
}

bool TTracker::IsViewGone() const
{
    if (view == nullptr || !view->IsEnabledAndVisible())
        return true;
    // Tests drive the button themselves; the real mouse keeps the capture for the drag.
    if (sButtonReader != nullptr)
        return false;
    HWND window = view->GetParentHWND();
    if (window == nullptr)
        return false;
    return !IsWindowVisible(window) || !IsWindowEnabled(window) || GetCapture() == nullptr;
}

void TTracker::Track()
{
    if (view != nullptr)
        view->PrepareDrawing(nullptr);
    BeginTracking();
    if (IsSingleClick()) {
        TPoint16 p1 = AnchorPoint();
        const TPoint16 p2 = p1;
        ContinueTracking(p2, p1, true);
        anchor = FPoint{float(p1.v), float(p1.h)};
        EndTracking();
        return;
    }
    lastPoint = TPoint16{-1, -1};
    polledPoint = TPoint16{-1, -1};
    firstFeedback = true;
    // The drag keeps the mouse: a capture lost to another window ends it, as does a window that
    // goes away, so that a release that never arrives cannot hold the loop.
    HWND window = view != nullptr ? view->GetParentHWND() : nullptr;
    const bool captured = window != nullptr && sButtonReader == nullptr;
    if (captured)
        SetCapture(window);
    try {
        while (IsButtonDown() && !IsViewGone()) {
            mWorkedThisPoll = false;
            PollMouse();
            if (!mWorkedThisPoll)
                std::this_thread::sleep_for(kIdleWait);
        }
    } catch (...) {
        if (captured && GetCapture() == window)
            ReleaseCapture();
        throw;
    }
    if (captured && GetCapture() == window)
        ReleaseCapture();
    if (HasFeedback() && !firstFeedback) {
        SetPenMode(2);
        DrawFeedback(AnchorPoint(), currentPoint);
        SetPenMode(1);
    }
    EndTracking();
}

void TTracker::PollMouse()
{
    if (view != nullptr)
        view->PrepareDrawing(nullptr);
    TPoint16 point{};
    if (sMouseReader != nullptr)
        sMouseReader(view, point);
    else if (view != nullptr)
        view->GetMouseLocation(point);
    currentPoint = point;
    bool moved = !(currentPoint == polledPoint);
    polledPoint = currentPoint;
    if (float(currentPoint.v) == anchor.v && float(currentPoint.h) == anchor.h)
        currentPoint.h = int16_t(currentPoint.h + 1);
    const TPoint16 anchorPoint = AnchorPoint();
    ConstrainPoint(anchorPoint, currentPoint);
    if (!(currentPoint == lastPoint))
        moved = true;
    if (moved)
        mWorkedThisPoll = true;
    ContinueTracking(anchorPoint, currentPoint, moved);
    if (moved && HasFeedback()) {
        SetPenMode(2);
        if (!firstFeedback)
            DrawFeedback(anchorPoint, lastPoint);
        SetPenMode(1);
        firstFeedback = false;
        TCorvaneGDI::Instance().ResetPen();
        DrawInfo(anchorPoint, currentPoint);
        TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
        SetPenMode(2);
        DrawFeedback(anchorPoint, currentPoint);
        SetPenMode(1);
    }
    lastPoint = currentPoint;
}

void TTracker::DrawOverlay(TScene*) {}

void TTracker::ConstrainPoint(const TPoint16&, TPoint16& ioPoint)
{
    TRect16 frame;
    if (view == nullptr || !view->GetFrameInLocal(frame))
        return;
    if (ioPoint.v < frame.top)
        ioPoint.v = frame.top;
    else if (ioPoint.v > frame.bottom)
        ioPoint.v = frame.bottom;
    if (ioPoint.h < frame.left)
        ioPoint.h = frame.left;
    else if (ioPoint.h > frame.right)
        ioPoint.h = frame.right;
}

void TTracker::DrawFeedback(const TPoint16&, const TPoint16&) {}

void TTracker::DrawInfo(const TPoint16&, const TPoint16&) {}

void TTracker::SetInfoColour(TScene* inScene)
{
    const bool drawing = inScene != nullptr && inScene->IsDrawing();
    const RGBColor colour = drawing ? RGBColor{0, 0, 0} : GetSceneServices().preferences.highlightColour;
    TCorvaneGDI::Instance().SetForeColour(colour);
}

void TTracker::SetInfoFont(int16_t size)
{
    TFontFace face;
    face.UseDefaultFace();
    face.SetSize(size);
    face.Apply(1.0);
}

// ---- TXTracker ----

TXTracker::TXTracker(TScene* inScene, const TPoint16& start)
    : TTracker(start, inScene), scene(inScene),
      beforeValues(std::make_unique<TValueList>(true, 2)), afterValues(std::make_unique<TValueList>(true, 2))
{
}

TXTracker::~TXTracker()
{
    if (scene == nullptr || beforeValues == nullptr || afterValues == nullptr)
        return;
    TSituation* situation = scene->GetSituation();
    if (situation == nullptr)
        return;
    try {
        const LStr255 undoText(kUndoTexts, undoItem);
        const LStr255 redoText(kRedoTexts, undoItem);
        situation->PostAction(new TValueListAction(std::move(beforeValues), std::move(afterValues), *situation,
                                                   undoText, redoText, true));
    } catch (...) {
        // The drag's change stays; only its undo is lost.
    }
}

void TXTracker::BeginTracking()
{
    scene->PrepareDrawing(nullptr);
    scene->GetLocalFrameF(frame);
    mBufferRect = TRect16{int16_t(frame.top), int16_t(frame.left), int16_t(frame.bottom), int16_t(frame.right)};
    scene->LocalToPortRect(mBufferRect);
    TCorvaneGDI::Instance().SetPortToPane(scene);
    scene->ConfigureDrawTarget(mBufferRect, 32);
}

void TXTracker::EndTracking()
{
    scene->ForceRedraw();
    TCorvaneGDI::Instance().SetPortToPane(scene);
    scene->RestoreDrawTarget(mBufferRect, 32);
    if (TProjector* projector = scene->GetProjectorPointer())
        projector->NotifyMoved();
}

void TTracker::DrawWithOverlay(TScene& scene)
{
    NoteWorkDone();
    // The drag's own buffer (BeginTracking) stays for the whole drag: no bracket per step.
    if (!scene.CanDrawNow())
        return;
    {
        StOverlayTracker overlay(this);
        scene.DrawNowWithMode(2);
    }
}

void TXTracker::DrawSceneNow()
{
    DrawWithOverlay(*scene);
}

void DrawSceneTrackerOverlay(TScene& scene)
{
    if (TTracker* tracker = TTracker::GetOverlayTracker())
        tracker->DrawOverlay(&scene);
}
