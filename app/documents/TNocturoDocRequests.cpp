// The requests a document list may carry, in their fixed order, and the document's messages to
// the dome peers. Requests reach this only from the program's own lists and from peers' lists
// (never from a file); none of them can name a path or a command.

#include "app/documents/TNocturoDoc.h"

#include "app/documents/DocumentFileForm.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/kernel/InstanceChannel.h"
#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int16_t kRequestKeys = 10193;
constexpr int16_t kRequestValues = 10194;
constexpr int16_t kViewKeys = 10086;
constexpr int16_t kSituationKeys = 10087;
constexpr int32_t kPictureQuality = 768;
// Within this many seconds of the document's last own time change, a peer's report is not shown.
constexpr double kPeerReportQuietSeconds = 2.0;

// A leading decimal integer with an optional sign; 0 for any other text.
int32_t LeadingInteger(const std::string& text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    bool any = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        any = true;
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), 1000000);
    }
    return any ? int32_t(negative ? -value : value) : 0;
}

std::string PictureFolder()
{
    auto& services = GetDocumentServices();
    if (services.pictureFolder)
        return services.pictureFolder();
    std::string runtime = win32::RuntimeFolder();
    if (runtime.empty())
        return {};
    std::string folder = runtime + "/nocturo";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void Send(const SDomeMessage& message)
{
    if (auto& services = GetDocumentServices(); services.sendDomeMessage)
        services.sendDomeMessage(message);
}

} // namespace

void TNocturoDoc::RunDocumentRequests(TValueList* requests, const std::string& replyHost, int32_t replyPort)
{
    if (requests == nullptr)
        return;
    auto& services = GetDocumentServices();
    LStr255 value;
    auto present = [&](int16_t key) { return requests->GetStringRes(kRequestKeys, key, value); };

    if (present(1))
        SendDocument(FindView(), replyHost, replyPort);
    if (present(2))
        SendStateReply(FindView(), replyHost, replyPort);
    if (present(3)) {
        if (StopwatchSeconds() > kPeerReportQuietSeconds && FindView() != nullptr && services.showPeerStatus)
            services.showPeerStatus(FindView());
        if (services.isDomeController && services.isDomeController()) {
            bool peerItem = false;
            requests->GetBoolRes(kSituationKeys, 20, peerItem);
            if (services.setHUDPeerItem)
                services.setHUDPeerItem(peerItem);
        }
    }
    if (present(4))
        if (TDocumentView* view = FindView())
            view->StopTracking();
    if (present(7) && FindView() != nullptr && services.keepPeerPreferences)
        services.keepPeerPreferences(FindView());
    if (present(5)) {
        TValueList preferences(true, 2);
        if (services.writePreferences)
            services.writePreferences(preferences);
        TValueList keep(true, 2);
        keep.SetStringRes(kRequestKeys, 7, LStr255(kRequestValues, 1), false);
        TDocumentView* view = FindView();
        SDomeMessage message;
        message.host = replyHost;
        message.port = replyPort;
        message.senderPort = view != nullptr ? view->GetDomeListenPort() : 0;
        message.part1 = &keep;
        message.part3 = &preferences;
        Send(message);
    }
    if (present(6) && FindView() != nullptr && services.applyPeerPreferences)
        services.applyPeerPreferences(FindView());
    if (present(9) && services.isQuitPending && services.startQuit && !services.isQuitPending())
        services.startQuit();
    if (present(10)) {
        const int32_t which = std::clamp(LeadingInteger(value.ToStdString()), 0, 2);
        if (services.storeSituationAsDefaults)
            services.storeSituationAsDefaults(*mSituation);
        if (services.saveDefaultsFiles)
            services.saveDefaultsFiles(which);
    }
    if (present(11) && services.minimiseFrontDocumentWindow)
        services.minimiseFrontDocumentWindow();
    if (present(12) && services.restoreFrontDocumentWindow)
        services.restoreFrontDocumentWindow();
    if (present(13) && FindView() != nullptr && services.runSlideRequest)
        services.runSlideRequest(*requests);
    if (present(15)) {
        std::string jpeg;
        TDocumentView* view = FindView();
        const std::string folder = view != nullptr ? PictureFolder() : std::string();
        FSSpec file {};
        if (!folder.empty() && view->ExportPicture(kPictureQuality, jpeg) &&
            PathToFSSpecAllowMissing((folder + "/NCTemp0").c_str(), file) == noErr)
            ReplaceFileContents(file, jpeg.data(), int32_t(jpeg.size()));
    }
    if (present(16) && services.findPostalCode)
        services.findPostalCode(value.ToStdString());
}

void TNocturoDoc::SendDocument(TDocumentView*, const std::string& host, int32_t port)
{
    auto& services = GetDocumentServices();
    if (!services.syncsDocumentsToDome || !services.syncsDocumentsToDome())
        return;
    TValueList state(true, 2);
    WriteDocument(&state);
    const double fade = services.crossFadeSeconds ? services.crossFadeSeconds() : 1.0;
    if (fade > 0.01)
        state.SetDoubleRes(kViewKeys, 21, fade, 1, 18, false);
    SDomeMessage message;
    message.host = host;
    message.port = port;
    TDocumentView* view = FindView();
    message.senderPort = view != nullptr ? view->GetDomeListenPort() : 0;
    message.apply = true;
    message.part2 = &state;
    Send(message);
}

void TNocturoDoc::SendStateReply(TDocumentView* view, const std::string& host, int32_t port)
{
    auto& services = GetDocumentServices();
    TValueList report(true, 2);
    report.SetStringRes(kRequestKeys, 3, LStr255(kRequestValues, 1), false);
    TFlowingTime& time = mSituation->GetCurrentTime();
    time.WriteValueList(report);
    time.TTime::WriteValueList(report); // always the numeric date, also while following the clock
    if (TLocation* location = mSituation->GetLocation())
        location->WriteToValueList(report);
    if (view != nullptr)
        view->WriteState(report);
    if (services.sharesHUDState && services.sharesHUDState() && services.hudHoldsDisplayRecord)
        report.SetBoolRes(kSituationKeys, 20, services.hudHoldsDisplayRecord(), false);
    // The frame rate the peer shows: 1000 / the average frame time in milliseconds.
    const double frameMilliseconds =
        services.averageFrameMilliseconds ? services.averageFrameMilliseconds() : 50.0;
    if (frameMilliseconds > 0)
        report.SetDoubleRes(kRequestValues, 2, 1000.0 / frameMilliseconds, 1, 18, false);
    SDomeMessage message;
    message.host = host;
    message.port = port;
    message.senderPort = view != nullptr ? view->GetDomeListenPort() : 0;
    message.part1 = &report;
    Send(message);
}

void TNocturoDoc::RequestPeerDocument(TDocumentView* view) { SendRequest(view, 1); }

void TNocturoDoc::RequestPeerState(TDocumentView* view) { SendRequest(view, 2); }

void TNocturoDoc::SendRequest(TDocumentView* view, int16_t key)
{
    TValueList request(true, 2);
    request.SetStringRes(kRequestKeys, key, LStr255(kRequestValues, 1), false);
    SendDomeRequest(view, request, false);
}

void SendDomeState(TDocumentView* view, const TValueList& state, bool apply)
{
    auto& services = GetDocumentServices();
    if (view == nullptr || (services.isInSkyWindow && !services.isInSkyWindow(view)))
        return;
    SDomeMessage message;
    message.host = services.peerHost ? services.peerHost() : std::string("127.0.0.1");
    message.port = services.peerPort ? services.peerPort() : 56895;
    message.senderPort = view->GetDomeListenPort();
    message.apply = apply;
    message.part2 = &state;
    Send(message);
}

void SendDomeRequest(TDocumentView* view, const TValueList& requests, bool apply)
{
    auto& services = GetDocumentServices();
    SDomeMessage message;
    message.host = services.peerHost ? services.peerHost() : std::string("127.0.0.1");
    message.port = services.peerPort ? services.peerPort() : 56895;
    message.senderPort = view != nullptr ? view->GetDomeListenPort() : 0;
    message.apply = apply;
    message.part1 = &requests;
    Send(message);
}

void TNocturoDoc::SendStateToDome()
{
    auto& services = GetDocumentServices();
    if (!services.sendDomeState)
        return;
    TValueList state(true, 2);
    WriteDocument(&state);
    services.sendDomeState(FindView(), state, false);
}
