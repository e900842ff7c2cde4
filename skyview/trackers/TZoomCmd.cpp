#include "skyview/trackers/TZoomCmd.h"

#include "foundation/strings/LString.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/TCorvaneGDI.h"
#include "layers/selection/TSpotSelection.h"
#include "layers/selection/TZoomSelection.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "math/WholeNumbers.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneActions.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStepFactor = 4.0;
constexpr float kClickSpan = 5.0f;
constexpr int16_t kZoomInSound = 9014;
constexpr int16_t kZoomOutSound = 9015;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kZoomText = 6;
constexpr int16_t kLabelSize = 9;
constexpr double kDegreesPerRadian = 57.29577951308232;

FRect Sorted(const FPoint& a, const FPoint& b)
{
    return FRect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

FPoint ToFloat(const TPoint16& p)
{
    return FPoint{float(p.v), float(p.h)};
}

void PlaySound(int16_t sound)
{
    const SceneNavigationServices& services = GetSceneNavigationServices();
    if (services.playSound)
        services.playSound(sound);
}

} // namespace

TZoomCmd::TZoomCmd(TScene* scene, const TPoint16& start, bool zoomOut)
    : TTracker(start, scene), mScene(scene), mZoomOut(zoomOut)
{
    mScene->SetTrackedObject(nullptr, false, false, false);
    mScene->SetLockedObject(nullptr);
}

void TZoomCmd::LabelText(double pixels, double radiansPerPixel, LString& outText)
{
    LStr255 angle;
    FormatAngleLargestUnit(pixels * radiansPerPixel, angle, true);
    outText.AssignCString("~");
    outText.AppendBytes(angle.Chars(), uint8_t(std::min<int>(angle.Length(), 254)));
}

TPoint32 TZoomCmd::WidthLabelPoint(const FRect& box)
{
    const int32_t w = TruncateToWhole<int32_t>(box.right - box.left);
    return TPoint32{TruncateToWhole<int32_t>(box.top) - 5, TruncateToWhole<int32_t>(box.left) + w / 2};
}

TPoint32 TZoomCmd::HeightLabelPoint(const FRect& box)
{
    const int32_t h = TruncateToWhole<int32_t>(box.bottom - box.top);
    return TPoint32{TruncateToWhole<int32_t>(box.top) + h / 2, TruncateToWhole<int32_t>(box.right) + 5};
}

bool TZoomCmd::HasFeedback()
{
    return !mScene->IsOpenGLReady();
}

void TZoomCmd::BeginTracking()
{
    if (mScene->IsOpenGLReady())
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPortToPane(mScene);
    SetInfoFont(kLabelSize);
    mWidthLabelStore = std::make_unique<TBlitter>();
    mHeightLabelStore = std::make_unique<TBlitter>();
    MeasureLabelBox();
    mWidthLabelStore->SetSize(port.GetDC(), mLabelWidth, mLabelHeight);
    mHeightLabelStore->SetSize(port.GetDC(), mLabelWidth, mLabelHeight);
}

void TZoomCmd::MeasureLabelBox()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    mLabelHeight = int16_t(metrics.ascent + metrics.descent + metrics.leading);
    mLabelWidth = int16_t(port.TextWidth(LStr255("~360WW")));
    mLabelOrigin = TPoint32{metrics.ascent, 0};
}

void TZoomCmd::ConstrainPoint(const TPoint16& anchorPoint, TPoint16& ioPoint)
{
    TTracker::ConstrainPoint(anchorPoint, ioPoint);
    int16_t width = 0;
    int16_t height = 0;
    mScene->GetFrameSize(width, height);
    if (width <= 0 || height <= 0)
        return;
    const double dv = double(ioPoint.v) - anchorPoint.v;
    const double dh = double(ioPoint.h) - anchorPoint.h;
    if (dv > dh)
        ioPoint.h = TruncateToWhole<int16_t>(anchorPoint.h + dv * width / height);
    else
        ioPoint.v = TruncateToWhole<int16_t>(anchorPoint.v + dh * height / width);
}

void TZoomCmd::ContinueTracking(const TPoint16& anchorPoint, TPoint16& ioPoint, bool moved)
{
    anchor = ToFloat(anchorPoint);
    mCurrent = ToFloat(ioPoint);
    if (!moved)
        return;
    NoteWorkDone();
    mBox = Sorted(anchor, mCurrent);
    if (mScene->IsOpenGLReady())
        DrawWithOverlay(*mScene);
}

void TZoomCmd::DrawOverlay(TScene* scene)
{
    if (scene != mScene)
        return;
    const FRect box = Sorted(anchor, mCurrent);
    SetInfoFont(kLabelSize);
    mScene->PrepareDrawing(nullptr);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const double rpp = mScene->GetProjector().GetInverseScale();
    const float w = box.right - box.left;
    const float h = box.bottom - box.top;
    LStr255 text;
    if (w > kClickSpan) {
        const TPoint32 at = WidthLabelPoint(box);
        port.MoveTo(at.h, at.v);
        LabelText(w, rpp, text);
        SetInfoColour(mScene);
        port.DrawString(text);
    }
    if (h > kClickSpan) {
        const TPoint32 at = HeightLabelPoint(box);
        port.MoveTo(at.h, at.v);
        LabelText(h, rpp, text);
        SetInfoColour(mScene);
        port.DrawString(text);
    }
    port.SetForeColour(RGBColor{0x9999, 0x9999, 0x9999});
    port.FrameRect(box);
}

void TZoomCmd::DrawFeedback(const TPoint16& anchorPoint, const TPoint16& point)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPenPattern(qd.gray);
    port.FrameRect(Sorted(ToFloat(anchorPoint), ToFloat(point)));
}

void TZoomCmd::DrawInfo(const TPoint16& anchorPoint, const TPoint16& point)
{
    if (mWidthLabelStore == nullptr || mHeightLabelStore == nullptr)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPortToPane(mScene);
    HDC dc = port.GetDC();
    mWidthLabelStore->RestoreBackground(dc);
    mHeightLabelStore->RestoreBackground(dc);
    const FRect box = Sorted(ToFloat(anchorPoint), ToFloat(point));
    const TPoint32 widthAt = WidthLabelPoint(box);
    const TPoint32 heightAt = HeightLabelPoint(box);
    TPoint16 widthPort{TruncateToWhole<int16_t>(double(widthAt.v) - mLabelOrigin.v), TruncateToWhole<int16_t>(double(widthAt.h) - mLabelOrigin.h)};
    TPoint16 heightPort{TruncateToWhole<int16_t>(double(heightAt.v) - mLabelOrigin.v), TruncateToWhole<int16_t>(double(heightAt.h) - mLabelOrigin.h)};
    mScene->LocalToPortPoint(widthPort);
    mScene->LocalToPortPoint(heightPort);
    mWidthLabelStore->SaveBackground(dc, widthPort.h, widthPort.v);
    mHeightLabelStore->SaveBackground(dc, heightPort.h, heightPort.v);
    SetInfoColour(mScene);
    const double rpp = mScene->GetProjector().GetInverseScale();
    LStr255 text;
    const float w = box.right - box.left;
    const float h = box.bottom - box.top;
    if (w > kClickSpan) {
        mWidthLabelStore->BeginDrawing();
        port.MoveTo(widthAt.h, widthAt.v);
        LabelText(w, rpp, text);
        port.DrawString(text);
        mWidthLabelStore->EndDrawing();
    }
    if (h > kClickSpan) {
        mHeightLabelStore->BeginDrawing();
        port.MoveTo(heightAt.h, heightAt.v);
        LabelText(h, rpp, text);
        port.DrawString(text);
        mHeightLabelStore->EndDrawing();
    }
}

void TZoomCmd::ZoomStepAtAnchor(bool zoomIn, int16_t sound)
{
    PlaySound(sound);
    mScene->CentreOnWindowPoint(anchor);
    mScene->ZoomByFactor(zoomIn, kStepFactor, true);
}

void TZoomCmd::EndTracking()
{
    HDC dc = TCorvaneGDI::Instance().GetDC();
    for (std::unique_ptr<TBlitter>* store : {&mWidthLabelStore, &mHeightLabelStore})
        if (*store != nullptr) {
            (*store)->RestoreBackground(dc);
            store->reset();
        }
    const float w = mBox.right - mBox.left;
    const float h = mBox.bottom - mBox.top;
    if (mZoomOut) {
        ZoomStepAtAnchor(false, kZoomOutSound);
        return;
    }
    if (w <= kClickSpan || h <= kClickSpan) {
        ZoomStepAtAnchor(true, kZoomInSound);
        return;
    }
    TProjector& projector = mScene->GetProjector();
    const FPoint centre{mBox.top + h / 2.0f, mBox.left + w / 2.0f};
    TCartesian direction;
    const bool onSky = centre.v >= 0.0f && centre.h >= 0.0f && projector.WindowToSky(4, centre, direction);
    const double widthDegrees = double(w) / projector.GetScale() * kDegreesPerRadian;
    const double heightDegrees = double(h) / projector.GetScale() * kDegreesPerRadian;
    // The box becomes the view at once, as one undoable change of the view: the field of view,
    // the direction and the followed object come back with the undo.
    TSelection* selection = nullptr;
    if (onSky)
        selection = new TSpotSelection(TPolar(direction), 4, widthDegrees, heightDegrees);
    else
        selection = new TZoomSelection(widthDegrees, heightDegrees);
    selection->SetKeepCentred(GetSceneServices().preferences.panOnZoom);
    selection->SetLocked(true);
    if (TSituation* situation = mScene->GetSituation()) {
        double width = 0.0;
        double height = 0.0;
        projector.GetFieldOfView(width, height, true);
        TPolar gaze;
        projector.GetGazeDirection(gaze);
        TSelection* tracked = mScene->GetTrackedObject();
        situation->PostAction(new TZoomAction(mScene, width, height, gaze, tracked != nullptr ? tracked->Clone() : nullptr,
                                              kUndoTexts, kZoomText, true));
    }
    mScene->ApplyFieldOfView(widthDegrees / kDegreesPerRadian, heightDegrees / kDegreesPerRadian, true);
    if (onSky) {
        const bool centring = selection->IsKeptCentred();
        mScene->SetTrackedObject(selection, true, centring, false);
    } else {
        delete selection;
    }
    mScene->ForceRedraw();
}
