// The dome buttons of a document's tool bar: each pushes one aspect of the view to the peer, sends
// the whole document, asks for the peer's, switches live mode or closes the document.

#include "app/documents/TNocturoDoc.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/situation/TSituation.h"

namespace {

constexpr MessageT msg_CloseDocument = 11002;
constexpr int16_t kViewKeys = 10086;
constexpr int16_t kTimeKeys = 10090;
constexpr int16_t kLiveTitles = 10160;
constexpr double kDegreesPerRadian = 57.29577951308232;

std::string PeerHost()
{
    auto& services = GetDocumentServices();
    return services.peerHost ? services.peerHost() : std::string("127.0.0.1");
}

int32_t PeerPort()
{
    auto& services = GetDocumentServices();
    return services.peerPort ? services.peerPort() : 56895;
}

// The application's transition time, when it is above 0.01 s (a NaN is not).
void AddTransitionTime(TValueList& list)
{
    auto& services = GetDocumentServices();
    const double seconds = services.crossFadeSeconds ? services.crossFadeSeconds() : 1.0;
    if (seconds > 0.01)
        list.SetDoubleRes(kViewKeys, 21, seconds, 1, 18, false);
}

} // namespace

void TNocturoDoc::ListenToMessage(TMessage& message)
{
    auto& services = GetDocumentServices();
    const auto code = OSType(message.GetMessage());
    // The time's notices, and its last word as it goes, ask nothing of the document.
    if (code == OSType(msg_FlowModeChanged) || code == OSType(msg_TimeStepChanged) ||
        code == OSType(msg_TimeChanging) || code == OSType(msg_TimeChanged) ||
        code == OSType(msg_TimeLimitReached) || code == OSType(msg_TimesLinkChanged) ||
        code == OSType(msg_BroadcasterDied))
        return;
    if (code == OSType(msg_CloseDocument)) {
        Close();
        return;
    }
    if (code == FourCC("Exec")) {
        SendDocument(FindView(), PeerHost(), PeerPort());
    } else if (code == FourCC("LivE")) {
        const bool live = message.GetData1() == 1;
        if (services.setLiveMode)
            services.setLiveMode(live);
        if (services.setControlTitle && message.GetData2() != nullptr)
            services.setControlTitle(message.GetData2(), LStr255(kLiveTitles, live ? 4 : 5).ToStdString());
        if (services.sendsDocumentWhenLive && services.sendsDocumentWhenLive())
            SendDocument(FindView(), PeerHost(), PeerPort());
    } else if (code == FourCC("Refr")) {
        RequestPeerDocument(FindView());
    } else {
        SendStateAction(code);
    }
}

void TNocturoDoc::SendStateAction(OSType code)
{
    TDocumentView* view = FindView();
    TValueList state(true, 2);
    TFlowingTime& time = mSituation->GetCurrentTime();
    if (code == FourCC("syTi")) {
        time.WriteValueList(state);
        time.TTime::WriteValueList(state);
        AddTransitionTime(state);
    } else if (code == FourCC("sySt")) {
        time.GetTimeStep().WriteValueList(state, LStr255(kTimeKeys, 7), LStr255(""));
        AddTransitionTime(state);
    } else if (code == FourCC("syFl")) {
        state.SetShortRes(kTimeKeys, 2, int16_t(time.GetFlowMode()), false);
        AddTransitionTime(state);
    } else if (code == FourCC("syLo") || code == FourCC("ayLo")) {
        if (TLocation* location = mSituation->GetLocation())
            location->WriteToValueList(state);
        if (code == FourCC("syLo"))
            AddTransitionTime(state);
    } else if (code == FourCC("syFi") || code == FourCC("ayFi")) {
        if (view == nullptr)
            return;
        double horizontal = 0, vertical = 0;
        view->GetFieldOfView(horizontal, vertical);
        state.SetDoubleRes(kViewKeys, 4, horizontal * kDegreesPerRadian, 1, 18, false);
        state.SetDoubleRes(kViewKeys, 22, vertical * kDegreesPerRadian, 1, 18, false);
        if (code == FourCC("syFi"))
            AddTransitionTime(state);
        else
            state.SetBoolRes(kViewKeys, 23, true, false);
    } else if (code == FourCC("syGa")) {
        if (view == nullptr)
            return;
        double latitude = 0, longitude = 0;
        view->GetViewDirection(latitude, longitude);
        state.SetDoubleRes(kViewKeys, 2, latitude * kDegreesPerRadian, 1, 18, false);
        state.SetDoubleRes(kViewKeys, 3, longitude * kDegreesPerRadian, 1, 18, false);
        AddTransitionTime(state);
    } else {
        return; // 'ayGa' needs the spot selection's record writer, which is not there yet
    }
    SendDomeState(view, state, false);
}
