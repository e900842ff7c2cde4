// The opener of the dome peer's preferences dialog and the parked answer it waits for.
#include "app/preferences/TDelayedPreferencesOpener.h"

#include "app/TProgramWindows.h"
#include "app/preferences/TPreferenceDialog.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "math/TTimer.h"
#include "platform/powerplant/LException.h"

namespace {

constexpr int16_t kRequestKeys = 10193;
constexpr int16_t kRequestValues = 10194;
constexpr int16_t kSendPreferencesItem = 5;
constexpr int16_t kYesItem = 1;
constexpr int16_t kAlertTexts = 10150;
constexpr int32_t kFirstPanelCommand = 4513;

TDelayedPreferencesOpener* sPending = nullptr;
std::unique_ptr<TValueList> sParked;

double Now()
{
    const PeerPreferencesServices& services = GetPeerPreferencesServices();
    return services.clock ? services.clock() : NowSeconds();
}

void ShowTimeOutAlert()
{
    const PeerPreferencesServices& services = GetPeerPreferencesServices();
    if (services.timeOutAlert) {
        services.timeOutAlert();
        return;
    }
    DoAlert(0, 10032, LStr255(kAlertTexts, 35), LStr255(kAlertTexts, 36), kAlertKeepTitle, kAlertHideButton,
            kAlertHideButton, nullptr);
}

// The peer dialog on its first panel at the saved place, shown in front.
void OpenPeerDialog()
{
    LWindow* window = nullptr;
    try {
        window = LWindow::CreateFromResource(TDelayedPreferencesOpener::kPeerDialogID,
                                             GetPreferenceDialogServices().superCommander
                                                 ? GetPreferenceDialogServices().superCommander()
                                                 : nullptr);
    } catch (const LException&) {
        return; // a layout that cannot be read opens nothing; the answer stays parked
    }
    auto* dialog = dynamic_cast<TPreferenceDialog*>(window);
    if (dialog == nullptr) {
        delete window;
        return;
    }
    gDomePreferenceDialog = dialog;
    try {
        LinkListenerToBroadcasters(dialog, dialog, TDelayedPreferencesOpener::kPeerDialogID);
    } catch (const LException&) {
        // No listener list: the buttons are not heard.
    }
    dialog->SelectPanelForCommand(kFirstPanelCommand);
    int16_t top = kNoMove;
    int16_t left = kNoMove;
    if (const PeerPreferencesServices& services = GetPeerPreferencesServices(); services.placement)
        services.placement(top, left);
    dialog->MoveContentTo(top, left);
    dialog->Show();
    dialog->Select();
}

} // namespace

PeerPreferencesServices& GetPeerPreferencesServices()
{
    static PeerPreferencesServices services;
    return services;
}

void ParkPeerPreferences(const TValueList& preferences)
{
    if (sParked == nullptr)
        sParked = std::make_unique<TValueList>(preferences);
}

std::unique_ptr<TValueList> TakeParkedPeerPreferences() { return std::move(sParked); }

bool HasParkedPeerPreferences() { return sParked != nullptr; }

void RequestPeerPreferences()
{
    sParked.reset();
    TValueList request(true, 2);
    request.SetString(LStr255(kRequestKeys, kSendPreferencesItem), LStr255(kRequestValues, kYesItem), false);
    if (const PeerPreferencesServices& services = GetPeerPreferencesServices(); services.sendDomeRequest)
        services.sendDomeRequest(request);
}

TDelayedPreferencesOpener::TDelayedPreferencesOpener() : LPeriodical(false)
{
    delete sPending;
    sPending = this;
    mStarted = Now();
    RequestPeerPreferences();
    SetIdleTimer(kPollSeconds);
}

TDelayedPreferencesOpener::~TDelayedPreferencesOpener()
{
    if (sPending == this)
        sPending = nullptr;
}

TDelayedPreferencesOpener* TDelayedPreferencesOpener::GetPending() { return sPending; }

void TDelayedPreferencesOpener::SpendTime(const FrameworkEvent&)
{
    if (HasParkedPeerPreferences()) {
        // The dialog takes the parked record over as its working record while it is made.
        OpenPeerDialog();
        delete this;
        return;
    }
    if (Now() - mStarted > kTimeOutSeconds) {
        RemoveFromIdlers();
        ShowTimeOutAlert();
        delete this;
    }
}
