#include "skyview/window/TSkyWindow.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/windows/WindowManager.h"
#include "platform/win32/WinUser.h"
#include "skyview/scene/TScene.h"
#include "skyview/window/TSceneScroller.h"
#include "skyview/window/TSkyDropper.h"

TSkyWindow::TSkyWindow(LStream* stream) : TBaseWindow(stream) {}

LRegisteredObject* TSkyWindow::CreateFromStream(LStream* stream)
{
    return new TSkyWindow(stream);
}

TSkyWindow::~TSkyWindow()
{
    mDropper.reset();
}

void TSkyWindow::OnCreationComplete()
{
    TBaseWindow::OnCreationComplete();
    mScroller = dynamic_cast<TSceneScroller*>(FindPaneByID(FourCC("ScSc")));
    mScene = dynamic_cast<TScene*>(FindPaneByID(FourCC("SkyV")));
    mToolBar = FindPaneByID(FourCC("TolB"));
    mMainArea = dynamic_cast<LView*>(FindPaneByID(100));
    mBar = FindPaneByID(FourCC("ButB"));
    // Files from the desktop and objects dragged inside the program land on the sky view.
    if (mScene != nullptr) {
        mDropper = std::make_unique<TDocDropper>(this, mScene, GetDocument());
        mDropper->SetScene(mScene);
    }
    // A bar without its native control (an edition without it, or strips that did not load)
    // gives its room back at once and is no button bar of the window.
    if (mBar != nullptr && mBar->GetOwnHWND() != nullptr)
        SetButtonBar(mBar);
    else if (mBar != nullptr)
        MoveBar(false);
}

bool TSkyWindow::DoCommand(CommandT command, void* ioParam)
{
    if (command == cmd_ToggleButtonBar) {
        if (mBar != nullptr && mBar->IsVisible())
            HideButtonBar();
        else
            ShowButtonBar();
        return true;
    }
    return TBaseWindow::DoCommand(command, ioParam);
}

LRESULT TSkyWindow::DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    return TBaseWindow::DefaultWindowProc(window, message, wParam, lParam);
}

void TSkyWindow::OnRestoreCommand(HWND, UINT, LPARAM)
{
    ResumeAllWindows();
}

void TSkyWindow::OnMaximizeCommand(HWND, UINT, LPARAM)
{
    ResumeAllWindows();
}

void TSkyWindow::OnMinimizeCommand(HWND, UINT, LPARAM)
{
    for (LWindow* other : LWindow::GetWindowList()) {
        if (other == this || other->HasAttribute(kWindowHideOnSuspend))
            continue;
        if (other->GetOwnHWND() != nullptr && !IsIconic(other->GetOwnHWND()))
            return;
    }
    SuspendAllWindows();
}

void TSkyWindow::MoveBar(bool show)
{
    if (mBar == nullptr || (mBar->GetVisibleState() != TriState::Off) == show)
        return; // already where it should be: moving again would shift the panes twice
    if (show && mBar->GetOwnHWND() == nullptr)
        return; // nothing to show
    int16_t width = 0;
    int16_t height = 0;
    mBar->GetFrameSize(width, height);
    const int16_t h = show ? height : int16_t(-height);
    if (show) {
        mBar->MoveBy(0, h, false);
        mBar->Show();
    } else {
        mBar->Hide();
        mBar->MoveBy(0, h, false);
    }
    if (mMainArea != nullptr) {
        mMainArea->MoveBy(0, h, true);
        mMainArea->ResizeBy(0, int16_t(-h), true);
    }
    if (mToolBar != nullptr)
        mToolBar->MoveBy(0, h, true);
    // The side-panel tabs and the time tool bar stand under the tool bar too.
    if (LPane* tabs = FindPaneByID(FourCC("TabP"))) {
        tabs->MoveBy(0, h, true);
        tabs->ResizeBy(0, int16_t(-h), true);
    }
    if (LPane* timeBar = FindPaneByID(FourCC("Topp")))
        timeBar->MoveBy(0, h, true);
    GetSkyWindowServices().buttonBarShown = show;
    if (IsVisible())
        UpdateNow();
}

void TSkyWindow::ShowButtonBar()
{
    MoveBar(true);
}

void TSkyWindow::HideButtonBar()
{
    MoveBar(false);
}
