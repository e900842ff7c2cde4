// The start-up's splash window.

#include "app/startup/SplashWindow.h"

#include "framework/panes/PaneAttachments.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

LWindow* gSplashWindow = nullptr;

namespace {

constexpr int16_t kSplashWindowOffset = 10;

bool FindBackground(LPane* pane, RGBColor& outColour)
{
    for (int32_t i = 1; i <= pane->CountAttachments(); ++i) {
        if (auto* erase = dynamic_cast<LColorEraseAttachment*>(pane->GetAttachmentAt(i))) {
            outColour = erase->GetColour();
            return true;
        }
    }
    if (auto* view = dynamic_cast<LView*>(pane))
        for (LPane* sub : view->GetSubPanes())
            if (FindBackground(sub, outColour))
                return true;
    return false;
}

} // namespace

int16_t SplashWindowResourceID(int16_t splashViewID)
{
    return int16_t(splashViewID + kSplashWindowOffset);
}

bool FindViewBackground(LWindow* window, RGBColor& outColour)
{
    return window != nullptr && FindBackground(window, outColour);
}

void PrepareSplashWindow(LWindow* window)
{
    if (window == nullptr)
        return;
    RGBColor background{};
    if (FindViewBackground(window, background))
        window->SetColours(nullptr, &background);
    for (int32_t id : {int32_t(FourCC("More")), int32_t(900)})
        if (LPane* pane = window->FindPaneByID(id))
            pane->Hide();
}

void ShowSplashWindow(LWindow* window)
{
    if (window == nullptr)
        return;
    window->Show();
    window->UpdateNow();
}

void DrawWholeSplashWindow(LWindow* window)
{
    if (window == nullptr)
        return;
    window->Draw(nullptr, true, true);
    GdiFlush();
}

void BringSplashWindowToFront(LWindow* window)
{
    if (window == nullptr)
        return;
    if (HWND native = window->GetOwnHWND())
        SetForegroundWindow(native);
}
