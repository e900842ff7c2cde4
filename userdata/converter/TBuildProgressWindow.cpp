// The build's progress window.

#include "userdata/converter/TBuildProgressWindow.h"

#include "foundation/strings/LString.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/panes/LPane.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"

TBuildProgressWindow::TBuildProgressWindow()
{
    try {
        mHandler = std::make_unique<StDialogHandler>(kViewID, nullptr);
        mHandler->SetSleepUnits(0);
    } catch (const LException&) {
        mHandler.reset();
    }
}

TBuildProgressWindow::~TBuildProgressWindow() = default;

void TBuildProgressWindow::Show(bool showCancel)
{
    if (mHandler == nullptr || mHandler->GetDialog() == nullptr)
        return;
    LWindow* dialog = mHandler->GetDialog();
    if (LPane* cancel = dialog->FindPaneByID(2)) {
        if (showCancel)
            cancel->Show();
        else
            cancel->Hide();
    }
    dialog->Show();
}

void TBuildProgressWindow::SetPaneText(uint32_t paneID, const std::string& text)
{
    if (mHandler == nullptr || mHandler->GetDialog() == nullptr)
        return;
    if (LPane* pane = mHandler->GetDialog()->FindPaneByID(int32_t(paneID)))
        pane->SetText(LStr255(text.c_str()));
}

void TBuildProgressWindow::SetStageText(const std::string& text) { SetPaneText(FourCC("Stag"), text); }

void TBuildProgressWindow::SetCountText(const std::string& text) { SetPaneText(FourCC("Coun"), text); }

int32_t TBuildProgressWindow::HandlePendingEvents()
{
    return mHandler != nullptr ? mHandler->DoDialog() : 0;
}

void TBuildProgressWindow::UpdateNow()
{
    if (mHandler != nullptr && mHandler->GetDialog() != nullptr)
        mHandler->GetDialog()->UpdateNow();
}
