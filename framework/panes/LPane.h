#pragma once
// The pane: a rectangle of a window with an id, a frame, bindings to its superview, three
// tri-states (visible, active, enabled), a user value and optionally a native window of its own.
// Drawing, coordinate conversion and invalidation climb the superview chain until a view or the
// window answers. Every window, view and control of the program is a pane.

#include "foundation/streams/StreamRecords.h"
#include "framework/resources/ClassRegistry.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LCommander.h" // TriState
#include "math/Points.h"
#include "platform/powerplant/LAttachable.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

class LStream;
class LString;
class LView;
class LWindow;
class TCorvaneGDI;

// The settings a pane is built from: the stored pane record.
using PaneSettings = SPaneInfo;

// The superview field's marker for "the current default view".
constexpr int32_t kDefaultSuperView = -1;
// The pane id of a pane made by the default constructor.
constexpr int32_t kDefaultPaneID = -2;

// Messages a pane offers its attachments before its own work.
constexpr MessageT msg_DrawOrPrint = 811;
constexpr MessageT msg_Click = 812;
constexpr MessageT msg_AdjustCursor = 813;
constexpr MessageT msg_FinishCreate = 817;

// One button press, as the shell builds it.
struct MouseDownRecord {
    TPoint16 portPoint;   // where the button went down, in port coordinates
    TPoint16 localPoint;  // the port point, converted to local coordinates by the click operations
    FrameworkEvent event;
    bool suppressed = false; // a suppressed press is not delivered at all
};

// What message 813 hands the attachments.
struct SAdjustCursorRecord {
    const FrameworkEvent* event;
    RgnHandle mouseRegion;
};

class LPane : public LRegisteredObject, public virtual LAttachable {
public:
    static constexpr OSType kClassID = FourCC("pane");

    LPane();
    explicit LPane(const PaneSettings& settings);
    explicit LPane(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // ---- Virtual operations, in the framework's order ----
    virtual LWindow* GetOwnerWindow() const;
    virtual bool IsWindowBusy() const;
    virtual void GetMouseLocation(TPoint16& outPoint) const;
    virtual void EraseWithBackground(const TRect16& rect);
    virtual void MiddleClick(MouseDownRecord& record);
    virtual void MiddleClickSelf(MouseDownRecord& record);
    virtual void RightClick(MouseDownRecord& record);
    virtual void RightClickSelf(MouseDownRecord& record);
    virtual void MoveToLocal(int16_t h, int16_t v);
    virtual void LineToLocal(int16_t h, int16_t v);
    virtual void PortToLocalRect(TRect16& ioRect) const;
    virtual void LocalToPortRect(TRect16& ioRect) const;
    virtual bool ApplyThemeBackground(bool flag);
    virtual void SetThemeBackgrounds(int16_t active, int16_t inactive);
    // The pane's context help text; the base has none.
    virtual bool GetHelpText(LString& outText) const;
    // Registers entry (listId, index) of the string lists with the tooltip window.
    virtual void SetHelpText(int16_t listId, int16_t index);
    virtual void SyncNativeWindow(bool refresh);
    virtual HDC AcquireDC();
    virtual void EnableDropTarget();
    virtual HWND GetParentHWND() const;
    virtual void CreateNativeWindow();
    virtual HWND GetHWND() const;
    virtual void ShowNativeWindow();
    virtual void HideNativeWindow();
    virtual void EnableNativeWindow();
    virtual bool GetNativeFrameRect(TRect16& outRect) const;
    ~LPane() override;
    virtual void CompleteCreation();
    virtual LPane* FindPaneByID(int32_t id);
    virtual const LPane* FindPaneByIDConst(int32_t id) const;
    virtual TCorvaneGDI* GetDrawingPort() const;
    virtual TCorvaneGDI* GetWindowPort() const;
    virtual LPane* QueryContainer() const;
    virtual int32_t GetValue() const;
    virtual void SetValue(int32_t value);
    // At most 254 characters of the own native window's text; empty without one.
    virtual LString& GetText(LString& outText) const;
    virtual void SetText(const LString& text);
    virtual int32_t GetUserValue() const { return mUserValue; }
    virtual void SetUserValue(int32_t value) { mUserValue = value; }
    virtual bool GetFrameInPort(TRect16& outRect) const;
    virtual bool GetFrameInLocal(TRect16& outRect) const;
    virtual bool GetRevealedRect(TRect16& outRect, bool evenIfHidden = false) const;
    virtual void ResizeBy(int16_t dw, int16_t dh, bool refresh);
    virtual void MoveBy(int32_t dh, int32_t dv, bool refresh);
    virtual void MoveToInSuperImage(int32_t h, int32_t v, bool refresh);
    virtual void WriteGeometry(LStream& stream) const;
    virtual void ReadGeometry(LStream& stream);
    virtual void UpdateRevealed();
    virtual void FollowSuperResize(int16_t dw, int16_t dh, bool refresh);
    virtual void FollowSuperScroll(int32_t dh, int32_t dv);
    virtual bool ContainsPoint(int32_t h, int32_t v) const;
    virtual bool IsHitBy(int32_t h, int32_t v) const;
    virtual LPane* FindSubPaneAt(int32_t h, int32_t v) const;
    virtual bool ContainsPointForSearch(int32_t h, int32_t v) const;
    virtual LPane* FindDeepestPaneAt(int32_t h, int32_t v) const;
    virtual LPane* FindVisibleSubPaneAt(int32_t h, int32_t v) const;
    virtual void Click(MouseDownRecord& record);
    virtual void ClickSelf(MouseDownRecord& record);
    virtual void MouseUp(const FrameworkEvent& event);
    virtual void CountClicks(const MouseDownRecord& record);
    virtual void AdjustCursor(const TPoint16& portPoint, const FrameworkEvent& event,
                              RgnHandle mouseRegion);
    virtual void AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent& event,
                                  RgnHandle mouseRegion);
    virtual void MouseWheel(const TPoint16& where, uint16_t modifiers, int16_t axis, int32_t steps);
    virtual void MouseWheelSelf(const TPoint16& where, uint16_t modifiers, int16_t axis,
                                int32_t steps);
    virtual void MouseEnter(const TPoint16& where, const FrameworkEvent& event);
    virtual void MouseLeave();
    virtual void MouseWithin(const TPoint16& where, const FrameworkEvent& event);
    virtual bool IsNearLastClick(const TPoint16& a, const TPoint16& b) const;
    virtual bool IsWithinDoubleClickTime(int32_t time) const;
    virtual void SetVisibleState(TriState state) { mVisible = state; }
    virtual void Show();
    virtual void Hide();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Enable();
    virtual void Disable();
    virtual void Refresh();
    virtual void RefreshRect(const TRect16& localRect);
    virtual void RefreshRegion(RgnHandle localRegion);
    virtual void Validate(bool evenIfHidden = false);
    virtual void ValidateRectangle(const TRect16& localRect);
    virtual void ValidateRegion(RgnHandle localRegion);
    virtual void InvalidatePortRect(const TRect16& portRect, bool erase = false);
    virtual void InvalidatePortRegion(RgnHandle portRegion, bool erase = false);
    virtual void ValidatePortRect(const TRect16& portRect);
    virtual void ValidatePortRegion(RgnHandle portRegion);
    // A new region in local coordinates that the caller disposes of; null without a view.
    virtual RgnHandle GetLocalUpdateRegion() const;
    virtual void ApplyColours();
    virtual void SetColours(const RGBColor* foreground, const RGBColor* background);
    virtual void GetColours(RGBColor* outForeground, RGBColor* outBackground) const;
    virtual void GetContentTextColour(int16_t depth, bool hasColour, bool active,
                                      RGBColor& ioColour) const;
    virtual void CheckPortFrame() {}
    virtual void UpdateNow();
    virtual bool PrepareDrawing(LPane* forPane = nullptr);
    virtual bool PrepareDrawingIfRevealed(bool force = false);
    virtual void Draw(RgnHandle updateRegion, bool withSubPanes = true, bool withSelf = true);
    virtual void DrawSelf();
    virtual void CountPanels(uint32_t& outAcross, uint32_t& outDown) const;
    virtual bool ScrollToPanel(uint32_t across, uint32_t down);
    virtual void PrintPanel(uint32_t across, uint32_t down, RgnHandle region);
    virtual void PrintSubPanel(uint32_t across, uint32_t down, RgnHandle region);
    virtual void PrintPanelSelf(uint32_t across, uint32_t down);
    virtual void PortToLocalPoint(TPoint16& ioPoint) const;
    virtual void LocalToPortPoint(TPoint16& ioPoint) const;
    virtual void GlobalToPortPoint(TPoint16& ioPoint) const;
    virtual void PortToGlobalPoint(TPoint16& ioPoint) const;
    virtual void OnCreationComplete() {}
    virtual void OnShown() {}
    virtual void OnSuperShown();
    virtual void OnHidden() {}
    virtual void OnSuperHidden();
    virtual void OnActivated() {}
    virtual void OnSuperActivated();
    virtual void OnDeactivated() {}
    virtual void OnSuperDeactivated();
    virtual void OnEnabled() {}
    virtual void OnSuperEnabled();
    virtual void OnDisabled() {}
    virtual void OnSuperDisabled();
    // The height of the owner window's visible tool bar; windows answer it, 0 elsewhere.
    virtual int16_t GetButtonBarHeight() const;

    // ---- Non-virtual operations ----
    void InitFromSettings(const PaneSettings& settings);
    void PutInside(LView* view, bool orient = true);
    void SetHWND(HWND window) { mNativeWindow = window; }
    HWND GetOwnHWND() const { return mNativeWindow; }
    void DestroyNativeWindow();
    void DisableNativeWindow();
    void GetFrameSize(int16_t& outWidth, int16_t& outHeight) const;
    void GetFrameLocation(int32_t& outH, int32_t& outV) const;
    void SetFrameSize(int16_t width, int16_t height, bool refresh);
    void SetFrameBinding(const SBooleanRect& bindings) { mBindings = bindings; }
    void GetFrameBinding(SBooleanRect& outBindings) const { outBindings = mBindings; }
    void MoveToInSuperFrame(int32_t h, int32_t v, bool refresh);
    void GetLocationInHostWindow(TPoint16& outPoint) const;
    LPane* GetRootPane();
    TRect16 GetContainerScreenRect() const;
    bool IsActiveAndVisible() const;
    bool IsEnabledAndVisible() const;
    bool HitTestGlobalPoint(TPoint16& ioPoint) const;
    void RemoveTooltip();

    int32_t GetPaneID() const { return mPaneID; }
    void SetPaneID(int32_t id) { mPaneID = id; }
    LView* GetSuperView() const { return mSuperView; }
    TriState GetVisibleState() const { return mVisible; }
    TriState GetActiveState() const { return mActive; }
    TriState GetEnabledState() const { return mEnabled; }
    bool IsVisible() const { return mVisible == TriState::On; }
    bool IsActive() const { return mActive == TriState::On; }
    bool IsEnabled() const { return mEnabled == TriState::On; }
    void SetRefreshAllWhenResized(bool whole) { mRefreshWholeOnResize = whole; }
    uintptr_t GetToolID() const { return mToolID; }

    // ---- Process-wide click state ----
    static LPane* GetLastClickedPane() { return sLastClickedPane; }
    static void SetLastClickedPane(LPane* pane) { sLastClickedPane = pane; }
    static int16_t GetClickCount() { return sClickCount; }
    // The pane under the mouse, held for the mouse tracker; cleared when that pane goes.
    static LPane* GetPaneUnderMouse() { return sPaneUnderMouse; }
    static void SetPaneUnderMouse(LPane* pane) { sPaneUnderMouse = pane; }
    // Forgets the last click (for a new run of tests or a new session).
    static void ResetClickState();

protected:
    int16_t mActiveThemeBackground = 0;
    int16_t mInactiveThemeBackground = 0;
    uintptr_t mToolID = 0;
    HWND mNativeWindow = nullptr;
    int32_t mPaneID = kDefaultPaneID;
    int16_t mFrameWidth = 0;
    int16_t mFrameHeight = 0;
    int32_t mFrameH = 0;
    int32_t mFrameV = 0;
    SBooleanRect mBindings;
    int32_t mUserValue = 0;
    LView* mSuperView = nullptr; // not owned: the superview owns this pane
    TriState mVisible = TriState::Latent;
    TriState mActive = TriState::Latent;
    TriState mEnabled = TriState::Latent;
    bool mRefreshWholeOnResize = true;

private:
    static LPane* sLastClickedPane;
    static LPane* sPaneUnderMouse;
    static int16_t sClickCount;
    static TPoint16 sLastClickPoint;
    static int32_t sLastClickTime;
    static uint16_t sLastClickModifiers;
    static thread_local const LPane* sPaneApplyingColours;
};

// Draws into a pane outside an update: selects the pane's window and prepares the pane; when
// that fails, clips everything away until the saver ends.
class StPaneFocus {
public:
    explicit StPaneFocus(LPane* pane);
    ~StPaneFocus();
    StPaneFocus(const StPaneFocus&) = delete;
    StPaneFocus& operator=(const StPaneFocus&) = delete;

private:
    RgnHandle mSavedClip = nullptr;
};

// The cursor position in screen coordinates.
void GetMouseScreenLocation(TPoint16& outPoint);

// ---- Tooltips ----
// The one tooltip window, made on first use; null while tooltips are not allowed.
HWND GetTooltipWindow();
// The tooltip window when it was made, whatever the preference says now.
HWND GetExistingTooltipWindow();
// Whether tooltips are allowed: the application installs its show-tooltips preference and the
// system-family test; both default to yes.
using TooltipsAllowedQuery = bool (*)();
void SetTooltipsAllowedQuery(TooltipsAllowedQuery query);
