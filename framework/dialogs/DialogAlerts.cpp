// The alert window: its texts placed and measured, its buttons titled and widened, the button
// row moved, run modally until a button answers.

#include "framework/dialogs/DialogAlerts.h"

#include "foundation/streams/StreamRecords.h"
#include "foundation/strings/LString.h"
#include "framework/controls/LStaticText.h"
#include "framework/dialogs/LDialogBox.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/dialogs/TCompletionObject.h"
#include "framework/draw/TextLayout.h"
#include "framework/resources/TextTraits.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/LTimerTask.h"
#include "framework/windows/LWindow.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinUser.h"

#include <algorithm>

namespace {

// A title needs its text width and this much room around it.
constexpr int16_t kButtonTitleMargin = 20;

int16_t Clamp16(int32_t value)
{
    return int16_t(std::clamp<int32_t>(value, -32768, 32767));
}

int16_t FrameWidthOf(const LPane* pane)
{
    int16_t width = 0;
    int16_t height = 0;
    pane->GetFrameSize(width, height);
    return width;
}

int16_t FrameHeightOf(const LPane* pane)
{
    int16_t width = 0;
    int16_t height = 0;
    pane->GetFrameSize(width, height);
    return height;
}

int16_t TitleWidth(const LString& title)
{
    return Clamp16(int32_t(TextWidth(title.Chars(), 0, title.Length())) + kButtonTitleMargin);
}

// Sets the text pane's text and gives it the height of its text, the window growing or
// shrinking by the difference; the other pane keeps its place relative to the sides given.
void FitTextPane(LDialogBox* dialog, LStaticText* pane, LPane* other, const LStr255& text,
                 const SBooleanRect& otherBinding)
{
    pane->PrepareDrawing();
    pane->SetText(text);
    if (other != nullptr)
        other->SetFrameBinding(otherBinding);
    pane->SetFrameBinding(SBooleanRect{true, true, true, true});
    ApplyTextTraits(nullptr);
    SetPortTextTraits(pane->GetTextTraitsID());
    const int16_t needed = MeasureTextBoxHeight(text.Chars(), text.Length(), FrameWidthOf(pane));
    dialog->ResizeContentBy(0, Clamp16(int32_t(needed) - FrameHeightOf(pane)));
}

void FitTexts(LDialogBox* dialog, const LStr255& message, const LStr255& explanation)
{
    auto* messagePane = dynamic_cast<LStaticText*>(dialog->FindPaneByID(kAlertMessagePane));
    LPane* infoPane = dialog->FindPaneByID(kAlertInfoPane);
    if (messagePane != nullptr)
        FitTextPane(dialog, messagePane, infoPane, message, SBooleanRect{true, false, true, true});
    if (auto* infoText = dynamic_cast<LStaticText*>(infoPane))
        FitTextPane(dialog, infoText, messagePane, explanation, SBooleanRect{true, false, true, false});
}

// Titles the OK and Cancel buttons, which grow to the left; answers the growth.
int16_t TitleLeftGrowingButton(LPane* button, int16_t listID, int16_t code, bool setEmpty)
{
    LStr255 title;
    title.AssignIndexedString(listID, code);
    if (title.Length() == 0 && !setEmpty)
        return 0;
    button->SetText(title);
    const int16_t growth = std::max<int16_t>(0, Clamp16(int32_t(TitleWidth(title)) - FrameWidthOf(button)));
    if (growth > 0) {
        button->ResizeBy(growth, 0, true);
        button->MoveBy(-growth, 0, true);
    }
    return growth;
}

void FitButtons(LDialogBox* dialog, int16_t listID, int16_t okCode, int16_t cancelCode,
                int16_t otherCode)
{
    dialog->PrepareDrawing();
    ApplyTextTraits(nullptr);
    LPane* ok = dialog->FindPaneByID(kAlertOKButton);
    LPane* cancel = dialog->FindPaneByID(kAlertCancelButton);
    LPane* other = dialog->FindPaneByID(kAlertOtherButton);

    int16_t cancelGrowth = 0;
    if (cancel != nullptr) {
        if (cancelCode == kAlertHideButton)
            cancel->Hide();
        else if (cancelCode != kAlertKeepTitle)
            cancelGrowth = TitleLeftGrowingButton(cancel, listID, cancelCode, true);
    }
    int16_t okGrowth = 0;
    if (ok != nullptr && okCode != kAlertKeepTitle && okCode != kAlertHideButton)
        okGrowth = TitleLeftGrowingButton(ok, listID, okCode, false);
    if (other != nullptr) {
        if (otherCode == kAlertHideButton) {
            other->Hide();
        } else if (otherCode != kAlertKeepTitle) {
            LStr255 title;
            title.AssignIndexedString(listID, otherCode);
            other->SetText(title);
            const int16_t growth = Clamp16(int32_t(TitleWidth(title)) - FrameWidthOf(other));
            if (growth > 0)
                other->ResizeBy(growth, 0, true);
            other->Show();
        }
    }
    if (cancel != nullptr && okGrowth != 0)
        cancel->MoveBy(-okGrowth, 0, true);
    if (other != nullptr && okGrowth + cancelGrowth != 0)
        other->MoveBy(-(int32_t(okGrowth) + cancelGrowth), 0, true);
}

OSType AnswerForMessage(int32_t message)
{
    if (message == msg_DialogOK)
        return kAlertAnswerOK;
    if (message == kAlertOtherButton)
        return kAlertAnswerOther;
    return kAlertAnswerCancel;
}

// The alert with texts whose markers are already replaced.
OSType RunAlertWindow(int16_t listID, const LStr255& message, const LStr255& explanation,
                      int16_t okCode, int16_t cancelCode, int16_t otherCode, LWindow* owner)
{
    LTimerSuspender holdTimers;
    StDialogHandler handler(kAlertViewID, LApplication::GetApplication());
    auto* dialog = dynamic_cast<LDialogBox*>(handler.GetDialog());
    if (dialog != nullptr && owner != nullptr)
        dialog->SetOwnerWindow(owner);
    if (dialog != nullptr && listID != kAlertAsResource) {
        FitTexts(dialog, message, explanation);
        FitButtons(dialog, listID, okCode, cancelCode, otherCode);
    }
    LWindow* window = handler.GetDialog();
    window->Show();
    SetWindowPos(window->GetOwnHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    int32_t answer = 0;
    while (answer == 0)
        answer = handler.DoDialog();
    return AnswerForMessage(answer);
}

} // namespace

OSType RunDialogAlert(int16_t, int16_t listID, const LStr255& message, const LStr255& explanation,
                      int16_t okCode, int16_t cancelCode, int16_t otherCode, LWindow* owner)
{
    LStr255 shownMessage(message);
    LStr255 shownExplanation(explanation);
    if (AlertTextFilter filter = GetAlertTextFilter()) {
        if (!filter(shownMessage, shownExplanation))
            return kAlertAnswerOK;
    }
    return RunAlertWindow(listID, shownMessage, shownExplanation, okCode, cancelCode, otherCode, owner);
}

void DoAlertWithCompletion(int16_t listID, const LStr255& message, const LStr255& explanation,
                           int16_t okCode, int16_t cancelCode, int16_t otherCode,
                           TCompletionObject* completion, LWindow* owner)
{
    if (owner != nullptr)
        owner->Select();
    if (completion != nullptr) {
        completion->EnsureTimerSuspender();
        LCommander::SwitchTarget(completion);
        if (owner != nullptr)
            owner->SetCompletion(completion);
    }
    OSType answer = kAlertAnswerCancel;
    {
        LTimerSuspender holdTimers;
        answer = RunDialogAlert(0, listID, message, explanation, okCode, cancelCode, otherCode, owner);
    }
    if (completion != nullptr)
        completion->DoCommand(CommandT(answer), nullptr);
}

bool DoConfirmAlert(int16_t listID, const LStr255& message, const LStr255& explanation,
                    int16_t okCode, int16_t cancelCode)
{
    return RunDialogAlert(0, listID, message, explanation, okCode, cancelCode, kAlertHideButton,
                          nullptr) == kAlertAnswerOK;
}

OSType ShowAlertDialog(const AlertRequest& request)
{
    // The foundation's DoAlert has replaced the markers already.
    LWindow* owner = request.owner != nullptr ? LWindow::WindowFromHWND(request.owner) : nullptr;
    return RunAlertWindow(request.titleListId, request.message, request.explanation, request.okTitle,
                          request.cancelTitle, request.otherTitle, owner);
}

void InstallDialogs()
{
    SetAlertHandler(ShowAlertDialog);
    LApplication::SetDialogMessageHandler(
        [](HWND dialog, MSG& message) { return IsDialogMessageA(dialog, &message) != FALSE; });
}
