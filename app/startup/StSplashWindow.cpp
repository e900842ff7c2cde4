// The start-up's splash window.

#include "app/startup/StSplashWindow.h"

#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

LWindow* gSplashWindow = nullptr;

StSplashWindow::StSplashWindow(int16_t viewResourceID, LCommander* superCommander)
{
    // Neither targetable nor modal: the splash takes no commands and holds up no alert.
    auto* window = new LWindow(kWindowTemplateID, kWindowRegularLayer | kWindowEnabled, superCommander);
    try {
        // A root that names no superview of its own goes inside the window.
        LPane* root = CreatePanesFromResource(viewResourceID, window, window);
        if (root->GetSuperView() == nullptr)
            root->PutInside(window);
    } catch (...) {
        delete window;
        throw;
    }
    mWindow = window;
    // Erasing with the window's background gives the colour the window is painted with.
    const DWORD face = GetSysColor(COLOR_BTNFACE);
    const RGBColor background{uint16_t((face & 0xFF) << 8), uint16_t(((face >> 8) & 0xFF) << 8),
                              uint16_t(((face >> 16) & 0xFF) << 8)};
    mWindow->SetColours(nullptr, &background);
    for (int32_t id : {int32_t(FourCC("More")), int32_t(900)})
        if (LPane* pane = mWindow->FindPaneByID(id))
            pane->Hide();
}

StSplashWindow::~StSplashWindow()
{
    if (gSplashWindow == mWindow)
        gSplashWindow = nullptr;
    delete mWindow;
}

void StSplashWindow::ShowAndPaint()
{
    mWindow->Show();
    mWindow->UpdateNow();
}

void StSplashWindow::DrawWhole()
{
    mWindow->Draw(nullptr, true, true);
    GdiFlush();
}

void StSplashWindow::BringToFront()
{
    if (HWND window = mWindow->GetOwnHWND())
        SetForegroundWindow(window);
}
