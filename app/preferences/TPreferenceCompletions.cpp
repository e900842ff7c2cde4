// The factory-settings and star-cache questions' answers.
#include "app/preferences/TPreferenceCompletions.h"

#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TPreferenceDialog.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/dialogs/DialogAlerts.h"
#include "framework/windows/LWindow.h"

namespace {
constexpr int16_t kAlertTexts = 10030;
constexpr OSType kOtherAnswer = FourCC("othr");

bool IsAnswer(CommandT command)
{
    return command == CommandT(kAlertAnswerOK) || command == CommandT(kAlertAnswerCancel) ||
           command == CommandT(kOtherAnswer);
}

void Detach(TCompletionObject* completion, LWindow* window)
{
    if (window != nullptr && window->GetCompletion() == completion)
        window->SetCompletion(nullptr);
}

void Run(const std::function<void()>& step)
{
    if (step)
        step();
}
} // namespace

TFactoryDefaultsCompletion::TFactoryDefaultsCompletion(TPreferenceDialog* dialog)
    : TCompletionObject(nullptr), mDialog(dialog)
{
}

bool TFactoryDefaultsCompletion::DoCommand(CommandT command, void*)
{
    if (!IsAnswer(command))
        return false;
    Detach(this, mDialog);
    if (command == CommandT(kAlertAnswerOK)) {
        // The dialog goes first: its destructor saves the preferences file as it was.
        if (mDialog != nullptr)
            mDialog->AttemptClose();
        mDialog = nullptr;
        const PreferenceDialogServices& services = GetPreferenceDialogServices();
        Run(services.resetUpdateSettings);
        Run(services.resetPreferences);
        Run(services.resetStarColours);
        Run(services.refreshScenes);
    }
    delete this;
    return false;
}

TClearStarCacheCompletion::TClearStarCacheCompletion(LWindow* window) : TCompletionObject(nullptr), mWindow(window) {}

bool TClearStarCacheCompletion::DoCommand(CommandT command, void*)
{
    if (!IsAnswer(command))
        return false;
    Detach(this, mWindow);
    if (command == CommandT(kAlertAnswerOK))
        Run(GetPrefPanelServices().deleteStarCacheFiles);
    delete this;
    return false;
}

void TClearStarCacheCompletion::Ask(LWindow* window)
{
    DoAlertWithCompletion(kAlertTexts, LStr255(kAlertTexts, 77), LStr255(kAlertTexts, 78), 79, kAlertKeepTitle,
                          kAlertHideButton, new TClearStarCacheCompletion(window), window);
}
