// The question whether a view becomes the default view, and its answer.

#include "skyview/situation/TDefaultViewOptionsCompletion.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/dialogs/DialogAlerts.h"
#include "framework/panes/LPane.h"
#include "framework/windows/LWindow.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"

namespace {

constexpr int16_t kAlertTexts = 10030;
constexpr int16_t kQuestionItem = 19;
constexpr int16_t kExplanationItem = 20;
constexpr int16_t kStoreButtonItem = 21;
constexpr OSType kOtherAnswer = FourCC("othr");

} // namespace

TDefaultViewOptionsCompletion::TDefaultViewOptionsCompletion(TSituation* situation, LWindow* window)
    : TCompletionObject(nullptr), mSituation(situation), mWindow(window)
{
}

void TDefaultViewOptionsCompletion::Detach()
{
    if (mWindow != nullptr && mWindow->GetCompletion() == this)
        mWindow->SetCompletion(nullptr);
    mWindow = nullptr;
}

bool TDefaultViewOptionsCompletion::DoCommand(CommandT command, void*)
{
    if (command != CommandT(kAlertAnswerOK) && command != CommandT(kAlertAnswerCancel) &&
        command != CommandT(kOtherAnswer))
        return false;
    Detach();
    if (command == CommandT(kAlertAnswerOK) && mSituation != nullptr) {
        if (const auto& store = GetSituationServices().storeDefaultView)
            store(*mSituation);
    }
    delete this;
    return false;
}

void TDefaultViewOptionsCompletion::Ask(TSituation& situation)
{
    LWindow* window = nullptr;
    if (auto* pane = dynamic_cast<LPane*>(situation.GetScene()))
        window = pane->GetOwnerWindow();
    // The alert hands the answer to the completion, which deletes itself.
    auto* completion = new TDefaultViewOptionsCompletion(&situation, window);
    DoAlertWithCompletion(kAlertTexts, LStr255(kAlertTexts, kQuestionItem),
                          LStr255(kAlertTexts, kExplanationItem), kStoreButtonItem, kAlertKeepTitle,
                          kAlertHideButton, completion, window);
}
