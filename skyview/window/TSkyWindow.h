#pragma once
// The document window of a sky view (view class 'SkyW'): the scene scroller 'ScSc' with the sky
// view 'SkyV' inside, the main area (pane 100), and, when the window's resource has them, the
// tool bar 'TolB' and the button bar 'ButB'. The system never erases its background, and
// minimising the last document window hides the floating windows.

#include "skyview/window/TBaseWindow.h"

#include <memory>

class TScene;
class TSceneScroller;
class TDocDropper;

class TSkyWindow : public TBaseWindow
{
public:
    static constexpr OSType kClassID = FourCC("SkyW");

    explicit TSkyWindow(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TSkyWindow() override;

    void OnCreationComplete() override;
    bool DoCommand(CommandT command, void* ioParam) override;
    LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnRestoreCommand(HWND window, UINT message, LPARAM lParam) override;
    void OnMaximizeCommand(HWND window, UINT message, LPARAM lParam) override;
    void OnMinimizeCommand(HWND window, UINT message, LPARAM lParam) override;

    void ShowButtonBar();
    void HideButtonBar();

    TSceneScroller* GetScroller() const { return mScroller; }
    TScene* GetScene() const { return mScene; }
    LView* GetMainArea() const { return mMainArea; }
    // The window's drop area over its sky view (null without one).
    TDocDropper* GetDropper() const { return mDropper.get(); }

private:
    void MoveBar(bool show);

    TSceneScroller* mScroller = nullptr; // sub-panes, owned as such
    TScene* mScene = nullptr;
    LPane* mToolBar = nullptr;
    LView* mMainArea = nullptr;
    LPane* mBar = nullptr;
    std::unique_ptr<TDocDropper> mDropper; // goes before the panes it points to
};
