// The main thread's handling of received dome messages.
#include "app/DomeMessages.h"

#include "app/documents/TNocturoDoc.h"
#include "app/documents/TSceneDocumentView.h"
#include "astro/TFlowingTime.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/panes/LView.h"
#include "framework/windows/LWindow.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TDomeLink.h"
#include "skyview/scene/TScene.h"
#include "timeloc/timestep/TTimeStepControl.h"
#include "timeloc/timeview/TEditTimeView.h"
#include "timeloc/toolbar/TTimeController.h"
#include "ui/controls/TFieldView.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kTimeKeys = 10090;
constexpr int16_t kStatusKeys = 10194;
constexpr int16_t kViewKeys = 10086;
constexpr int16_t kLocationKeys = 10089;
constexpr double kDegrees = 0.017453292519943295;

LPane* FindIn(LPane& root, OSType id)
{
    return root.FindPaneByID(int32_t(id));
}

// A read-out shows the text; it is drawn again only when the text changed.
void ReplaceReadout(LPane& root, OSType id, const LString& text)
{
    LPane* pane = FindIn(root, id);
    if (pane == nullptr)
        return;
    LStr255 shown;
    pane->GetText(shown);
    if (shown.Length() == text.Length() && std::memcmp(shown.Chars(), text.Chars(), text.Length()) == 0)
        return;
    pane->SetText(text);
    pane->Draw(nullptr);
}

// The view that holds the time controls: the status's 'Well', else the sky window's time tool
// bar, where our layouts keep the date and time view, the run buttons and the time step.
LView* TimeControlsOf(LPane& root)
{
    for (OSType id : {FourCC("Well"), FourCC("Topp")})
        if (auto* view = dynamic_cast<LView*>(FindIn(root, id)))
            return view;
    return nullptr;
}

// "9.9" below ten frames a second, whole numbers from there.
LStr255 FrameRateText(double rate)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, rate < 10.0 ? "%.1f" : "%.0f", rate);
    LStr255 text(kStatusKeys, 3);
    const uint8_t star = text.Find("*", 1);
    const LStr255 number(digits);
    if (star != 0)
        text.Replace(star, 1, number.Chars(), number.Length());
    return text;
}

} // namespace

void ShowPeerTimeControls(LView& controls, TValueList& status)
{
    // The peer writes its time's own flow mode; without one the report shows forwards, and the
    // forwards that follows the clock is forwards.
    int16_t flowMode = kFlowForward;
    if (!status.GetShortRes(kTimeKeys, 2, flowMode))
        flowMode = kFlowForward;
    if ((flowMode & 0xFF) == kFlowForwardRealTime)
        flowMode = kFlowForward;
    for (LPane* pane : controls.GetSubPanes()) {
        if (auto* field = dynamic_cast<TFieldView*>(pane))
            field->ReadFieldValues(&status);
        else if (auto* controller = dynamic_cast<TTimeController*>(pane))
            controller->ShowFlowMode(uint8_t(flowMode & 0xFF));
    }
    if (auto* time = dynamic_cast<TEditTimeView*>(FindIn(controls, FourCC("EdTi")))) {
        time->UpdateFieldValues();
        time->RedrawChangedFields(true);
    }
    if (auto* step = dynamic_cast<TTimeStepControl*>(FindIn(controls, FourCC("TSte"))))
        step->Draw(nullptr);
}

void ShowPeerStatus(TScene& scene)
{
    TDomeLink* link = scene.GetDomeLink();
    TDomeTCPMessage* message = link != nullptr ? link->GetMessageInHand() : nullptr;
    if (message == nullptr || message->requestPart == nullptr)
        return;
    if (TNocturoDoc::FindDocumentForSituation(scene.GetSituation()) == nullptr)
        return;
    LWindow* window = scene.GetOwnerWindow();
    if (window == nullptr)
        return;
    TValueList& status = *message->requestPart;
    if (LView* controls = TimeControlsOf(*window))
        ShowPeerTimeControls(*controls, status);
    double rate = 0;
    if (status.GetDoubleRes(kStatusKeys, 2, rate) && std::isfinite(rate))
        ReplaceReadout(*window, FourCC("sTaL"), FrameRateText(rate));
    double field = 0;
    if (status.GetDoubleRes(kViewKeys, 4, field) && std::isfinite(field)) {
        LStr255 text;
        FormatAngleLargestUnit(field * kDegrees, text, false);
        ReplaceReadout(*window, FourCC("fovS"), text);
    }
    LStr255 place;
    if (!status.GetStringRes(kLocationKeys, 26, place))
        place = LStr255();
    ReplaceReadout(*window, FourCC("LocS"), place);
}

void HandleReceivedDomeMessage(TScene& scene, TDomeTCPMessage& message)
{
    TNocturoDoc* document = TNocturoDoc::FindDocumentForSituation(scene.GetSituation());
    if (document == nullptr)
        return;
    // The state first, then the requests, which may answer with it.
    if (message.statePart != nullptr)
        document->ApplyValueList(message.statePart.get(), message.kindIsR);
    if (message.requestPart != nullptr)
        document->RunDocumentRequests(message.requestPart.get(), message.peerAddress, message.replyPort);
}

void InstallDomeMessageHandling()
{
    GetSceneServices().handleDomeMessage = HandleReceivedDomeMessage;
    GetDocumentServices().showPeerStatus = [](TDocumentView* view) {
        if (auto* sceneView = dynamic_cast<TSceneDocumentView*>(view))
            ShowPeerStatus(sceneView->GetScene());
    };
}
