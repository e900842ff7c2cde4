#include "skyview/window/TSceneScroller.h"

#include "astro/TLocalizer.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/controls/LScrollBar.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/shell/TScrollerMessage.h"
#include "framework/windows/LWindow.h"
#include "layers/selection/TSelection.h"
#include "render/projection/TGaze.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneActions.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/window/SkyWindowServices.h"

#include <cmath>

namespace {

constexpr double kDegree = M_PI / 180.0;
constexpr int16_t kScrollUndoList = 11000;
constexpr int16_t kScrollUndoItem = 67;

int32_t VerticalValue(double latitude)
{
    return int32_t(std::trunc(-latitude / kDegree));
}

// 360 less the whole degrees of the longitude (taken in [0, 2 pi)), so that the value maps back
// to the whole degree the view started from.
int32_t HorizontalValue(double longitude)
{
    double reduced = std::fmod(longitude, 2.0 * M_PI);
    if (reduced < 0.0)
        reduced += 2.0 * M_PI;
    return 360 - int32_t(std::trunc(reduced / kDegree));
}

void CopyName(const LString& text, unsigned char* outName)
{
    if (outName == nullptr)
        return;
    outName[0] = text.Length();
    for (uint8_t i = 0; i < text.Length(); ++i)
        outName[1 + i] = uint8_t(text.Chars()[i]);
}

} // namespace

TSceneScroller::TSceneScroller(LStream* stream) : LScrollerView(stream), LCommander()
{
    if (stream != nullptr) {
        uint8_t flags[2];
        stream->ReadBlock(flags, 2);
    }
}

LRegisteredObject* TSceneScroller::CreateFromStream(LStream* stream)
{
    return new TSceneScroller(stream);
}

TSceneScroller::~TSceneScroller()
{
    delete mTrackedBeforeScroll;
}

void TSceneScroller::AttachToScene()
{
    mScene = dynamic_cast<TScene*>(FindPaneByID(FourCC("SkyV")));
    if (mScene == nullptr)
        return;
    mScene->AddListener(this);
    InstallView(mScene);
    AdjustScrollBars();
    ResizeBy(0, 0, true);
    if (mScene->GetProjectorPointer() != nullptr)
        mScene->GetProjector().AddListener(this);
    mBarsShown = GetSkyWindowServices().scrollBarsShown;
    if (mBarsShown) {
        ResizeBy(0, 0, true);
        return;
    }
    if (LWindow* window = GetOwnerWindow())
        window->SetAttributes(window->GetAttributes() & ~kWindowGrowBox);
    for (LPane* pane : {static_cast<LPane*>(GetVScrollBar()), static_cast<LPane*>(GetHScrollBar()),
                        FindPaneByID(FourCC("LocD")), FindPaneByID(FourCC("TimD"))})
        if (pane != nullptr)
            pane->Hide();
    ResizeBy(15, 15, true);
}

void TSceneScroller::AdjustScrollBars()
{
    if (mScene == nullptr || mScene->GetProjectorPointer() == nullptr)
        return;
    const TProjector& projector = mScene->GetProjector();
    if (LScrollBar* bar = GetVScrollBar()) {
        bar->SetMinValue(-90);
        bar->SetMaxValue(90);
        bar->SetValue(VerticalValue(projector.GetLatitude()));
    }
    if (LScrollBar* bar = GetHScrollBar()) {
        bar->SetMinValue(0);
        bar->SetMaxValue(360);
        bar->SetValue(HorizontalValue(projector.GetLongitude()));
    }
}

void TSceneScroller::StepView(bool vertical, double angle)
{
    TProjector& projector = mScene->GetProjector();
    TSituation* situation = mScene->GetSituation();
    const int32_t frame =
        situation != nullptr ? situation->GetLocalizer().GetOrientationFrame() : 1;
    if (vertical)
        projector.SetGazeLatitude(frame, angle, true);
    else
        projector.SetGazeLongitude(frame, angle, true);
    DrawSceneInteractively();
    AdjustScrollBars();
}

void TSceneScroller::DrawSceneInteractively()
{
    mScene->DrawNowWithMode(2);
}

void TSceneScroller::VertScroll(int16_t part)
{
    if (mScene == nullptr || mScene->GetProjectorPointer() == nullptr)
        return;
    double width = 0.0;
    double height = 0.0;
    mScene->GetProjector().GetFieldOfView(width, height, false);
    const double steps[] = {height / 15.0, -height / 15.0, height, -height};
    if (part < kScrollPartLineUp || part > kScrollPartPageDown)
        return;
    StepView(true, mScene->GetProjector().GetLatitude() + steps[part - kScrollPartLineUp]);
}

void TSceneScroller::HorizScroll(int16_t part)
{
    if (mScene == nullptr || mScene->GetProjectorPointer() == nullptr)
        return;
    double width = 0.0;
    double height = 0.0;
    mScene->GetProjector().GetFieldOfView(width, height, false);
    const double steps[] = {width / 15.0, -width / 15.0, width, -width};
    if (part < kScrollPartLineUp || part > kScrollPartPageDown)
        return;
    StepView(false, mScene->GetProjector().GetLongitude() + steps[part - kScrollPartLineUp]);
}

void TSceneScroller::ThumbScroll(LScrollBar* bar, int32_t value)
{
    if (mScene == nullptr || mScene->GetProjectorPointer() == nullptr)
        return;
    if (bar == GetVScrollBar())
        StepView(true, -value * kDegree);
    else if (bar == GetHScrollBar())
        StepView(false, -value * kDegree);
}

void TSceneScroller::BeginGesture()
{
    if (mGestureRunning || mScene == nullptr || mScene->GetProjectorPointer() == nullptr)
        return;
    mGestureRunning = true;
    const SkyWindowServices& services = GetSkyWindowServices();
    if (services.playSound)
        services.playSound(9053);
    if (TSituation* situation = mScene->GetSituation())
        situation->BroadcastChange(false);
    mScene->GetProjector().GetGazeDirection(mGazeBeforeScroll);
    delete mTrackedBeforeScroll;
    TSelection* tracked = mScene->GetTrackedObject();
    mTrackedBeforeScroll = tracked != nullptr ? tracked->Clone() : nullptr;
    mScene->SetTrackedObject(nullptr);
    mScene->GetLocalFrame16(mSceneFrame);
}

void TSceneScroller::EndGesture()
{
    if (!mGestureRunning)
        return;
    mGestureRunning = false;
    mScene->ForceRedraw();
    auto* action = new TScrollAction(mScene, mGazeBeforeScroll, mTrackedBeforeScroll,
                                     kScrollUndoList, kScrollUndoItem, true);
    mTrackedBeforeScroll = nullptr;
    mScene->SubmitAction(action);
}

void TSceneScroller::ListenToMessage(TMessage& message)
{
    const MessageT code = message.GetMessage();
    if (auto* request = dynamic_cast<TScrollerMessage*>(&message)) {
        auto* bar = dynamic_cast<LScrollBar*>(request->GetBar());
        if (bar == nullptr || (bar != GetVScrollBar() && bar != GetHScrollBar()))
            return;
        const int16_t part = request->GetPart();
        if (part >= kScrollPartLineUp && part <= kScrollPartPageDown) {
            if (bar == GetVScrollBar())
                VertScroll(part);
            else
                HorizScroll(part);
        } else {
            ThumbScroll(bar, bar->ValueFromNative(request->GetData1()));
            if (code == msg_ScrollBarValue)
                AdjustScrollBars();
        }
        return;
    }
    switch (code) {
    case msg_GazeMoved:
    case msg_GazeDirectionChanged:
        AdjustScrollBars();
        return;
    case msg_SceneProjectionReplaced:
        if (mScene != nullptr && mScene->GetProjectorPointer() != nullptr)
            mScene->GetProjector().AddListener(this);
        AdjustScrollBars();
        return;
    case msg_ScrollActionBegins:
        BeginGesture();
        return;
    case msg_ScrollActionEnds:
        EndGesture();
        return;
    case msg_ScrollBarPart:
    case msg_ScrollBarValue:
    case msg_ScrollBarThumb:
        return; // the bars' own value broadcasts: the view already moved
    default:
        LScrollerView::ListenToMessage(message);
    }
}

void TSceneScroller::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    LScrollerView::ResizeBy(dw, dh, refresh);
    LayOutStrip();
}

void TSceneScroller::LayOutStrip()
{
    LPane* location = FindPaneByID(FourCC("LocD"));
    LPane* time = FindPaneByID(FourCC("TimD"));
    if (location == nullptr || time == nullptr)
        return;
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    int16_t locationWidth = 0;
    int16_t locationHeight = 0;
    location->GetFrameSize(locationWidth, locationHeight);
    int16_t sign = 0;
    if (width < kNarrowStripWidth && locationWidth > 20)
        sign = -1;
    else if (width >= kNarrowStripWidth && locationWidth <= 20)
        sign = 1;
    if (sign == 0)
        return;
    location->ResizeBy(int16_t(sign * 120), 0, false);
    time->MoveBy(sign * 120, 0, false);
    time->ResizeBy(int16_t(sign * 155), 0, false);
    if (LScrollBar* bar = GetHScrollBar()) {
        bar->MoveBy(sign * 275, 0, false);
        bar->ResizeBy(int16_t(-sign * 275), 0, false);
    }
}

bool TSceneScroller::DoCommand(CommandT command, void* ioParam)
{
    if (command != cmd_ToggleScrollBars)
        return LCommander::DoCommand(command, ioParam);
    const int16_t n = GetBarThickness();
    LWindow* window = GetOwnerWindow();
    std::vector<LPane*> panes = {GetVScrollBar(), GetHScrollBar(), FindPaneByID(FourCC("LocD")),
                                 FindPaneByID(FourCC("TimD"))};
    mSteps.clear();
    auto resizeInSteps = [this](int16_t total) {
        const int16_t sign = total < 0 ? -1 : 1;
        int16_t left = int16_t(total * sign);
        while (left > 2) {
            ResizeBy(int16_t(2 * sign), int16_t(2 * sign), true);
            mSteps.push_back(2);
            left = int16_t(left - 2);
            UpdateNow();
        }
        if (left > 0) {
            ResizeBy(int16_t(left * sign), int16_t(left * sign), true);
            mSteps.push_back(left);
        }
    };
    if (!mBarsShown) {
        for (LPane* pane : panes)
            if (pane != nullptr)
                pane->Show();
        if (window != nullptr)
            window->SetAttributes(window->GetAttributes() | kWindowGrowBox);
        resizeInSteps(int16_t(-n));
    } else {
        resizeInSteps(n);
        for (LPane* pane : panes)
            if (pane != nullptr)
                pane->Hide();
        if (window != nullptr)
            window->SetAttributes(window->GetAttributes() & ~kWindowGrowBox);
    }
    mBarsShown = !mBarsShown;
    GetSkyWindowServices().scrollBarsShown = mBarsShown;
    return true;
}

void TSceneScroller::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                      uint16_t& outMark, unsigned char* outName)
{
    if (command != cmd_ToggleScrollBars) {
        LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    outUsesMark = false;
    LStr255 text;
    text.AssignResource(10175, GetSkyWindowServices().scrollBarsShown ? 1 : 2);
    CopyName(text, outName);
    TSituation* situation = mScene != nullptr ? mScene->GetSituation() : nullptr;
    outEnabled = situation == nullptr || !situation->GetOptions().IsFixedWindowSize();
}
