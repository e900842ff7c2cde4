#pragma once
// The framework's top-level window: a view that is also a commander, shown in one native
// top-level window of the class "LWindowClass" or "LDialogClass" made from its 'WIND' template.
// The window list holds every window that has a native window, in creation order.

#include "framework/menus/TWindowMenu.h"
#include "framework/panes/LView.h"
#include "framework/shell/LCommander.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <vector>

class LDialogBox;
class LButtonBar;
class TCompletionObject;
class LStream;

// Attribute bits of a window.
constexpr uint32_t kWindowModalLayer = 0x80000000u;
constexpr uint32_t kWindowFloatingLayer = 0x40000000u;
constexpr uint32_t kWindowRegularLayer = 0x20000000u;
constexpr uint32_t kWindowCloseBox = 0x10000000u;
constexpr uint32_t kWindowResizable = 0x04000000u;
constexpr uint32_t kWindowGrowBox = 0x02000000u;
constexpr uint32_t kWindowZoomable = 0x01000000u;
constexpr uint32_t kWindowShowWhenCreated = 0x00800000u;
constexpr uint32_t kWindowEnabled = 0x00400000u;
constexpr uint32_t kWindowTargetable = 0x00200000u;
constexpr uint32_t kWindowClickThrough = 0x00100000u;
constexpr uint32_t kWindowHideOnSuspend = 0x00080000u;
constexpr uint32_t kWindowApplyColours = 0x00020000u;

// Commands a window answers itself.
constexpr CommandT cmd_ToggleButtonBar = 7011;
// The string list with the names of command 7011 (item 3: hide, item 4: show).
constexpr int16_t kButtonBarCommandTexts = 10175;
// The framework's activation message: wParam 1 active, 0 inactive.
constexpr UINT kActivationMessage = 1080;
// The size of the window record that follows the class id in a view resource.
constexpr int32_t kWindowRecordSize = 24;
// The size grip's square in the bottom-right corner.
constexpr int16_t kGrowBoxSize = 15;
// Sentinels: MoveWindowTo(-999, -999) and SetContentBounds with top -999 and right -1000 change
// nothing; ResizeContentTo keeps a width or height of -1.
constexpr int16_t kNoMove = -999;
constexpr int16_t kNoBoundsRight = -1000;

class TWin32DragDrop;
class LWindow : public LView, public LCommander {
public:
    static constexpr OSType kClassID = FourCC("wind");

    // From a view resource stream positioned after the class id: the 24-byte record.
    explicit LWindow(LStream* stream);
    // Directly: the attributes are taken as given (the layer bit included).
    LWindow(int16_t windowID, uint32_t attributes, LCommander* superCommander);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // Builds the window and its sub-panes from a view resource, completes them, adds the
    // click-through attribute and shows the window when it has the show-when-created attribute.
    static LWindow* CreateFromResource(int16_t viewID, LCommander* superCommander);
    ~LWindow() override;

    // ---- Overrides of the view part ----
    LWindow* GetOwnerWindow() const override;
    bool IsWindowBusy() const override;
    HDC AcquireDC() override;
    void EnableDropTarget() override;
    void ShowNativeWindow() override {}
    void HideNativeWindow() override {}
    TCorvaneGDI* GetDrawingPort() const override;
    TCorvaneGDI* GetWindowPort() const override;
    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    bool GetFrameInPort(TRect16& outRect) const override;
    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void Show() override;
    void Activate() override;
    void Deactivate() override;
    void Enable() override;
    void InvalidatePortRect(const TRect16& portRect, bool erase = false) override;
    void InvalidatePortRegion(RgnHandle portRegion, bool erase = false) override;
    void ValidatePortRect(const TRect16& portRect) override;
    void ValidatePortRegion(RgnHandle portRegion) override;
    void ApplyColours() override;
    void SetColours(const RGBColor* foreground, const RGBColor* background) override;
    void GetColours(RGBColor* outForeground, RGBColor* outBackground) const override;
    void UpdateNow() override;
    void DrawSelf() override;
    void GlobalToPortPoint(TPoint16& ioPoint) const override;
    void PortToGlobalPoint(TPoint16& ioPoint) const override;
    void OnShown() override;
    void OnHidden() override;
    void OnActivated() override;
    void OnDeactivated() override;
    bool SelectAsPort() override;
    void ExpandSubPane(LPane* pane, bool horizontal, bool vertical) override;
    int16_t GetButtonBarHeight() const override;

    // ---- Overrides of the commander part ----
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;

    // ---- The window's own virtual operations ----
    virtual void ResizeWindowTo(int16_t width, int16_t height);
    virtual void RequestClose();
    virtual bool PointInGrowBox(int16_t h, int16_t v) const;
    virtual LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual int32_t ForwardToolbarNotify(HWND window, WPARAM wParam, void* header);
    virtual void OnRestoreCommand(HWND, UINT, LPARAM) {}
    virtual void OnMaximizeCommand(HWND, UINT, LPARAM) {}
    virtual void OnMinimizeCommand(HWND, UINT, LPARAM) {}
    virtual bool IsMinimised() const;
    virtual void HandlePaint(HWND window);
    virtual void Select();
    virtual void Suspend();
    virtual void Resume();
    virtual void MoveWindowTo(int16_t v, int16_t h);
    virtual void SetContentBounds(const TRect16& bounds);
    virtual bool IsAtStandardBounds(TRect16& outStandard);
    virtual void CalcStandardBounds(const TRect16& screen, TRect16& outStandard) const;
    virtual void Zoom(bool toStandard);
    virtual void DoClose();
    virtual void AttemptClose();
    virtual void DrawSizeGrip();

    // ---- Geometry ----
    TRect16 GetContentBounds() const;
    TRect16 GetWindowBounds() const;
    void ResizeContentTo(int16_t width, int16_t height);
    void ResizeContentBy(int16_t dw, int16_t dh);

    // ---- Fields ----
    uint32_t GetAttributes() const { return mAttributes; }
    bool HasAttribute(uint32_t bits) const { return (mAttributes & bits) != 0; }
    void SetAttributes(uint32_t attributes) { mAttributes = attributes; }
    bool IsModal() const { return HasAttribute(kWindowModalLayer); }
    bool IsFloating() const { return HasAttribute(kWindowFloatingLayer); }
    bool IsRegular() const { return HasAttribute(kWindowRegularLayer); }
    // Minimum height, minimum width, maximum height, maximum width.
    const TRect16& GetSizeLimits() const { return mSizeLimits; }
    void SetSizeLimits(const TRect16& limits) { mSizeLimits = limits; }
    int16_t GetStandardWidth() const { return mStandardWidth; }
    int16_t GetStandardHeight() const { return mStandardHeight; }
    void SetStandardSize(int16_t width, int16_t height);
    const TRect16& GetUserBounds() const { return mUserBounds; }
    HDC GetWindowDC() const { return mDC; }
    // Whether the native window carries the shared menu bar (set when it is made).
    bool HasMenuBar() const { return mHasMenu; }
    void SetHasMenuBar(bool hasMenu) { mHasMenu = hasMenu; }

    LDialogBox* GetAttachedDialog() const { return mAttachedDialog; }
    void SetAttachedDialog(LDialogBox* dialog) { mAttachedDialog = dialog; }
    TCompletionObject* SetCompletion(TCompletionObject* completion);
    TCompletionObject* GetCompletion() const { return mCompletion; }
    // The button bar: a sub-pane (deleted with the others); null unless a subclass sets it.
    LPane* GetButtonBar() const { return mButtonBar; }
    void SetButtonBar(LPane* bar) { mButtonBar = bar; }
    // The bottom-docked bar window: a native child the side-panel code attaches (not owned);
    // WM_SIZE keeps it along the bottom edge.
    HWND GetBottomBarWindow() const { return mBottomBarWindow; }
    void SetBottomBarWindow(HWND bar) { mBottomBarWindow = bar; }
    // Whether the event loop gives this window dialog-key handling (set by every constructor).
    bool WantsDialogKeys() const { return mDialogKeys; }
    void SetWantsDialogKeys(bool wants) { mDialogKeys = wants; }

    // ---- The window list and lookups ----
    static const std::vector<LWindow*>& GetWindowList() { return sWindowList; }
    // What the Window menu sees of this window.
    WindowMenuWindow* GetWindowMenuEntry() { return &mWindowMenuEntry; }
    static LWindow* WindowFromHWND(HWND window);
    static LWindow* WindowFromContainer(LPane*) { return nullptr; }

private:
    void MakeNativeWindow(int16_t windowID);
    void RecordUserBounds();

    LDialogBox* mAttachedDialog = nullptr;
    TCompletionObject* mCompletion = nullptr;
    LPane* mButtonBar = nullptr;
    HDC mDC = nullptr;
    TWin32DragDrop* mDropTarget = nullptr; // owned; made the first time a pane asks for drops
    GWorldPtr mPort = nullptr;
    TRect16 mSizeLimits{0, 0, 16000, 16000};
    int16_t mStandardWidth = 0x7FFF;
    int16_t mStandardHeight = 0x7FFF;
    TRect16 mUserBounds;
    uint32_t mAttributes = 0;
    RGBColor mForeColour{0, 0, 0};
    RGBColor mBackColour{0xFFFF, 0xFFFF, 0xFFFF};
    HWND mBottomBarWindow = nullptr;
    bool mDialogKeys = true;
    bool mHasMenu = false;

    class WindowMenuEntry : public WindowMenuWindow {
    public:
        explicit WindowMenuEntry(LWindow* window) : mWindow(window) {}
        void GetText(LString& outTitle) const override { mWindow->GetText(outTitle); }
        void Select() override { mWindow->Select(); }
        HWND GetNativeWindow() const override { return mWindow->GetOwnHWND(); }

    private:
        LWindow* mWindow;
    };
    WindowMenuEntry mWindowMenuEntry{this};

    static std::vector<LWindow*> sWindowList;
};

// The open window whose title, in its Window-menu form, equals the text (the first in the window
// list when several do); null when none does. The window manager installs it as the Window
// menu's finder.
WindowMenuWindow* FindWindowMenuWindow(const LString& menuText);

// The window of the class "LWindowClass" with exactly this title (dialogs are not found).
LWindow* FindWindowByTitle(const LString& title);
// The front Win32-visible program window under a screen point (v, h), when it is active and
// visible; null otherwise and while the application is not on duty.
LWindow* FindWindowAtPoint(const TPoint16& screenPoint);
