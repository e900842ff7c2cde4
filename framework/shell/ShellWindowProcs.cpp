// The shell's window procedures and the receiving side of the single-instance hand-over.

#include "framework/shell/ShellWindowProcs.h"
#include "framework/FilledSlots.h"
#include "framework/FilledSlots.h"

#include "framework/dialogs/StDialogHandler.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LPane.h"
#include "framework/panes/LScrollerView.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/LCommander.h"
#include "framework/shell/LTimerTask.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/TScrollerMessage.h"
#include "framework/shell/TWindowsOS.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "framework/windows/WindowManager.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinMenu.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <vector>

int32_t DefWindowProcDepth = 0;

namespace {

ShellMessageHandlers sHandlers;
PaletteHooks sPaletteHooks;
std::vector<WPARAM> sWaitingWakeups;
void (*sOptionsFileMenuRebuilder)() = nullptr;
void (*sToolChooser)(int16_t) = nullptr;
SkyViewKeyHooks sSkyHooks;
ControlMessageHandlers sControlHandlers;
bool sQuitRequested = false;

// The text of an atom's name, as long as the hand-over allows (260 bytes with the terminator).
constexpr int kHandoverTextCapacity = 260;

bool ApplicationIsRunning()
{
    LApplication* application = LApplication::GetApplication();
    return application != nullptr && application->IsRunning();
}

void MakeNewDocument()
{
    if (LCommander* top = LCommander::GetTopCommander())
        top->DispatchCommand(cmd_New, nullptr);
}

// The receiving side of the hand-over: an atom with the second start's command line, or 0.
void ReceiveHandover(WPARAM atomWord)
{
    // The woken program comes to the front. A modal window that waits keeps the activation:
    // were the main window activated, Return and Escape would no longer reach the question,
    // and the document opened behind it would not be disabled with the other windows.
    if (IsModalWindowInFront())
        RestoreModalFocus();
    else
        SetFocus(MainWindow);
    std::string path;
    if (atomWord != 0 && atomWord <= 0xFFFF) {
        char text[kHandoverTextCapacity] = {};
        const UINT length = GlobalGetAtomNameA(ATOM(atomWord), text, sizeof text);
        GlobalDeleteAtom(ATOM(atomWord));
        path = PathFromHandoverText(std::string(text, length));
    }
    // No command line, or nothing left of it: the program is woken with a new document, after
    // the windows behind a system dialog have their focus back.
    if (path.empty()) {
        RestoreModalFocus();
        MakeNewDocument();
        return;
    }
    FSSpec document{};
    if (NativePathNameToFSSpec(path.c_str(), &document, true) != 0)
        return;
    if (LApplication* application = LApplication::GetApplication())
        application->OpenDocument(document);
}

void OnActivateApp(bool comingToFront)
{
    LApplication* application = LApplication::GetApplication();
    if (!comingToFront) {
        if (ApplicationIsRunning()) {
            SuspendAllWindows();
            LCommander::SwitchTarget(nullptr);
        }
        if (application != nullptr)
            application->OnDeactivateProgram();
        return;
    }
    // The program palette needs realising only on screens of 8 bits or fewer: nothing here.
    if (ApplicationIsRunning()) {
        LCommander::SetMenusNeedUpdate(true);
        bool anyShown = false;
        for (LWindow* w : LWindow::GetWindowList())
            if (w != nullptr && !w->HasAttribute(kWindowHideOnSuspend) && !w->IsMinimised())
                anyShown = true;
        if (anyShown)
            ResumeAllWindows();
        if (LCommander::GetTarget() == nullptr && LCommander::GetTopCommander() != nullptr)
            LCommander::GetTopCommander()->RestoreTarget();
        if (sOptionsFileMenuRebuilder != nullptr)
            sOptionsFileMenuRebuilder();
    }
    RestoreFrontOnReactivate();
    if (application != nullptr)
        application->OnActivateProgram();
}

// The plug-ins and the web-gateway bridge see the messages of the framework's windows first.
bool OfferToNeighbours(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (sHandlers.pluginFilter != nullptr && sHandlers.pluginFilter(window, message, wParam, lParam))
        return true;
    if (ServerMessageId != 0 && message == ServerMessageId) {
        if (sHandlers.serverMessage != nullptr)
            sHandlers.serverMessage(wParam);
        return true;
    }
    return false;
}

LRESULT MainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (WakeupMessageId != 0 && message == WakeupMessageId) {
        if (ApplicationIsRunning()) {
            ReceiveHandover(wParam);
        } else if (sWaitingWakeups.size() < kMaxWaitingWakeups) {
            sWaitingWakeups.push_back(wParam); // handled once the application runs
        } else if (wParam != 0 && wParam <= 0xFFFF) {
            GlobalDeleteAtom(ATOM(wParam));
        }
        return 0;
    }
    if (OfferToNeighbours(window, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0);
        return 0;
    case WM_COMMAND: {
        const WORD code = HIWORD(wParam);
        LCommander* target = LCommander::GetTarget();
        if ((code == 0 || code == 1) && target != nullptr) {
            LCommander::SetMenusNeedUpdate(true);
            target->DispatchCommand(CommandT(int16_t(LOWORD(wParam))), nullptr);
        }
        return DefWindowProcCounted(window, message, wParam, lParam);
    }
    case WM_TIMER:
        OnTimerMessage(window, message, UINT_PTR(wParam), 0);
        return 0;
    case WM_QUERYNEWPALETTE:
        // Screens deeper than 8 bits have no palette to realise: the hook answers false.
        return sPaletteHooks.realize != nullptr && sPaletteHooks.realize(window, false) ? 1 : 0;
    case WM_DISPLAYCHANGE:
        if (sPaletteHooks.displayChanged != nullptr)
            sPaletteHooks.displayChanged(window);
        return DefWindowProcCounted(window, message, wParam, lParam);
    case kDownloadFinishedMessage:
        if (sHandlers.downloadFinished != nullptr) {
            sHandlers.downloadFinished(wParam);
            return 0;
        }
        return DefWindowProcCounted(window, message, wParam, lParam);
    case kQuitRequestMessage:
        // Inside a modal question, a host dialog (a file dialog, a message box) or a menu's
        // tracking, or during the start-up, the request waits for the event loop; the questions,
        // dialogs and menus end as cancelled meanwhile. A quit obeyed inside a menu's loop would
        // only mark the application as quitting while the menu went on waiting for the user.
        if (ApplicationIsRunning() && !StDialogHandler::IsAnyRunning() && !win32::IsHostDialogRunning() &&
            !win32::IsInMenuLoop()) {
            LApplication::GetApplication()->DispatchCommand(cmd_Quit, nullptr);
        } else {
            sQuitRequested = true;
            win32::CancelHostDialogs();
            EndMenu();
        }
        return 0;
    default:
        return DefWindowProcCounted(window, message, wParam, lParam);
    }
}

// ---- Shared handlers ----

FrameworkEvent& Event()
{
    return LApplication::CurrentEvent();
}

LPane* PaneOfWindow(HWND window)
{
    return window != nullptr ? reinterpret_cast<LPane*>(GetWindowLongPtrA(window, GWL_USERDATA)) : nullptr;
}

void DispatchToTarget(int32_t keyMessage)
{
    Event().message = keyMessage;
    if (LCommander* target = LCommander::GetTarget())
        target->DispatchKey(Event());
}

// The common path of every button press.
void DispatchMouseDown(HWND window, LPane* pane, int button, int16_t h, int16_t v)
{
    const bool wasDown = IsMouseDownInProgress();
    SetMouseDownInProgress(true);
    HDC dc = GetDC(window);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPort(window, dc);
    MouseDownRecord record;
    record.portPoint = TPoint16{v, h};
    pane->LocalToPortPoint(record.portPoint);
    record.localPoint = record.portPoint;
    record.event = Event();
    RgnHandle region = NewRgn();
    pane->AdjustCursor(record.portPoint, Event(), region);
    DisposeRgn(region);
    LCommander::SetMenusNeedUpdate(true);
    if (button == 1)
        pane->Click(record);
    else if (button == 2)
        pane->MiddleClick(record);
    else
        pane->RightClick(record);
    port.ReleasePortDC(dc);
    ReleaseDC(window, dc);
    SetMouseDownInProgress(wasDown);
}

LRESULT OnSetCursor(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LPane* pane = PaneOfWindow(window);
    if (LOWORD(lParam) == HTCLIENT && pane != nullptr && pane->IsEnabledAndVisible() && pane->IsActiveAndVisible()) {
        const DWORD position = GetMessagePos();
        POINT p{GET_X_LPARAM(LPARAM(position)), GET_Y_LPARAM(LPARAM(position))};
        ScreenToClient(window, &p);
        if (pane->IsHitBy(p.x, p.y)) {
            RgnHandle region = NewRgn();
            pane->AdjustCursor(TPoint16{int16_t(p.y), int16_t(p.x)}, Event(), region);
            DisposeRgn(region);
            return 1;
        }
    }
    return DefWindowProcCounted(window, message, wParam, lParam);
}

// Shift, Control and the space bar: the sky view under the cursor refreshes its cursor.
void RefreshSceneCursor()
{
    if (sSkyHooks.sceneWindowAtPoint == nullptr)
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (HWND scene = sSkyHooks.sceneWindowAtPoint(cursor))
        SendMessageA(scene, WM_SETCURSOR, 0, HTCLIENT);
}

// The character code of Return, Escape, the arrows, the forward delete key and Home, End, Page Up
// and Page Down (0 for other keys). The keys that type no character (forward delete and the four
// page keys) have their codes made here from the key itself: 1, 4, 11 and 12 for the page keys,
// which the browsers and lists move by.
int32_t NavigationKeyMessage(int virtualKey)
{
    switch (virtualKey) {
    case VK_DELETE: return 0x7F;
    case VK_HOME: return 0x01;
    case VK_END: return 0x04;
    case VK_PRIOR: return 0x0B;
    case VK_NEXT: return 0x0C;
    case VK_RETURN: return 0x0D;
    case VK_ESCAPE: return 0x1B;
    case VK_LEFT: return 0x1C;
    case VK_RIGHT: return 0x1D;
    case VK_UP: return 0x1E;
    case VK_DOWN: return 0x1F;
    default: return 0;
    }
}

void OnKeyDown(int virtualKey)
{
    Event().kind = kEventKeyDown;
    if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_SPACE) {
        // The typed space reaches the sky view where it enters the commander chain.
        RefreshSceneCursor();
        return;
    }
    if (const int32_t function = FunctionKeyMessage(virtualKey)) {
        if (LCommander::GetTarget() != nullptr)
            DispatchToTarget(function);
        return;
    }
    if (const int32_t navigation = NavigationKeyMessage(virtualKey)) {
        if (virtualKey == VK_ESCAPE && sSkyHooks.hasCurrentScene != nullptr && sSkyHooks.hasCurrentScene() &&
            sSkyHooks.escapeKeyDown != nullptr)
            sSkyHooks.escapeKeyDown();
        if (LCommander::GetTarget() != nullptr)
            DispatchToTarget(navigation);
    }
}

void OnKeyUp(int virtualKey)
{
    Event().kind = kEventKeyUp;
    if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_SPACE)
        RefreshSceneCursor();
}

// WM_GETDLGCODE: the dialog handling of the event loop asks before it handles a key itself.
// The key goes to the target here; the message it was asked about is then marked consumed, so
// that the dialog handling does not act on the same key a second time.
LRESULT OnDialogCode(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0)
        return 0;
    auto* asked = reinterpret_cast<MSG*>(lParam);
    if (const int32_t navigation = NavigationKeyMessage(int(wParam))) {
        DispatchToTarget(navigation);
    } else {
        MSG& current = LApplication::CurrentMessage();
        TranslateMessage(&current);
        DispatchMessageA(&current);
        MSG typed{};
        if (PeekMessageA(&typed, current.hwnd, WM_CHAR, WM_CHAR, PM_REMOVE))
            Event().message = int32_t(typed.wParam);
        if (LCommander* target = LCommander::GetTarget())
            target->DispatchKey(Event());
    }
    if (asked != nullptr)
        asked->message = WM_NULL;
    return 0;
}

LRESULT OnTopLevelCommand(HWND window, LWindow* owner, WPARAM wParam, LPARAM lParam)
{
    const int16_t id = int16_t(LOWORD(wParam));
    const WORD code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    LPane* pane = control != nullptr ? PaneOfWindow(control) : nullptr;
    switch (id) {
    case 4400: case 4401: case 4410: case 4412:
        if (sControlHandlers.command != nullptr)
            sControlHandlers.command(id, code, control);
        return 0;
    case kPushButtonControlID:
    case kRadioButtonControlID:
    case kCheckBoxControlID: {
        auto* button = dynamic_cast<LControl*>(pane);
        if (button == nullptr || code != 0)
            return 0;
        if (id == kPushButtonControlID)
            button->OnHotSpotReleased(10);
        else if (id == kRadioButtonControlID)
            button->SetValue(1);
        else
            button->SetValue(button->GetValue() == 1 ? 0 : 1);
        return 0;
    }
    default:
        break;
    }
    if (code > 1)
        return 0;
    if (id == 1 || id == 2) {
        if (owner != nullptr) {
            FrameworkEvent key;
            key.message = id == 1 ? 0x0D : 0x351B;
            owner->HandleKey(key);
        }
        return 0;
    }
    if (id >= 7500 && id <= 7507) {
        static constexpr int16_t kTools[8] = {0, 2, 1, 3, 5, 4, 6, 7};
        if (sToolChooser != nullptr)
            sToolChooser(kTools[id - 7500]);
        return 0;
    }
    if (LCommander* target = LCommander::GetTarget()) {
        LCommander::SetMenusNeedUpdate(true);
        int32_t parameter = 0;
        target->DispatchCommand(CommandT(id), &parameter);
    }
    (void)window;
    return 0;
}

void OnScroll(WPARAM wParam, LPARAM lParam)
{
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr || GetDlgCtrlID(control) != kScrollBarControlID)
        return;
    auto* bar = dynamic_cast<LControl*>(PaneOfWindow(control));
    if (bar == nullptr)
        return;
    TMessage begins(msg_ScrollActionBegins, 0, nullptr);
    bar->BroadcastMessage(begins);
    const int32_t position = int16_t(HIWORD(wParam));
    void* word = static_cast<void*>(bar);
    switch (LOWORD(wParam)) {
    case 0: case 1: case 2: case 3: {
        TScrollerMessage part(msg_ScrollBarPart, 0, word, bar, int16_t(20 + LOWORD(wParam)));
        bar->BroadcastMessage(part);
        break;
    }
    case 4: {
        TScrollerMessage released(msg_ScrollBarValue, position, word, bar, 0);
        bar->BroadcastMessage(released);
        break;
    }
    case 5: {
        TScrollerMessage tracking(msg_ScrollBarPart, position, word, bar, int16_t(msg_ScrollBarThumb));
        bar->BroadcastMessage(tracking);
        break;
    }
    case 8: {
        TMessage ends(msg_ScrollActionEnds, 0, word);
        bar->BroadcastMessage(ends);
        break;
    }
    default:
        break; // the top and the bottom: nothing more
    }
}

// The notification header every WM_NOTIFY points at.
struct NotifyHeader {
    HWND from;
    UINT_PTR id;
    UINT code;
};

LRESULT OnPositionChanging(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    if (position != nullptr && (position->flags & SWP_NOZORDER) == 0) {
        LApplication* application = LApplication::GetApplication();
        if (application != nullptr && !application->IsOnDuty() && application->IsRunning()) {
            position->flags |= SWP_NOZORDER; // a program in the background keeps its order
        } else if (position->hwndInsertAfter == HWND_TOP) {
            if (HWND tip = GetExistingTooltipWindow(); tip != nullptr && tip != window)
                position->hwndInsertAfter = tip;
        }
    }
    return DefWindowProcCounted(window, message, wParam, lParam);
}

// An activated window takes the keyboard focus when the focus lies outside it (in a window that
// closed meanwhile, such as a dialog that had it): on its target's pane, else on itself, as its
// showing does. Without it the keys of the window that a closed dialog leaves in front go nowhere.
void TakeFocusOnActivation(HWND window)
{
    if (!IsWindow(window) || GetActiveWindow() != window)
        return;
    HWND focus = GetFocus();
    if (focus == window || (focus != nullptr && IsChild(window, focus)))
        return;
    HWND wanted = window;
    if (auto* targetPane = dynamic_cast<LPane*>(LCommander::GetTarget()))
        if (HWND targetWindow = targetPane->GetHWND(); targetWindow != nullptr && IsChild(window, targetWindow))
            wanted = targetWindow;
    SetFocus(wanted);
}

LRESULT TopLevelWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (OfferToNeighbours(window, message, wParam, lParam))
        return 0;
    LWindow* w = LWindow::WindowFromHWND(window);
    switch (message) {
    case WM_DESTROY:
        // The window object may already be gone (it is being deleted); the detacher only
        // takes off the shared bar, so ask it whatever the window was.
        DetachSharedMenuBar(window);
        return 0;
    case WM_SIZE: {
        const int width = LOWORD(lParam);
        const int height = HIWORD(lParam);
        if (w != nullptr) {
            if (HWND bar = w->GetBottomBarWindow()) {
                RECT r{};
                GetWindowRect(bar, &r);
                const int barHeight = r.bottom - r.top;
                MoveWindow(bar, 0, height - barHeight, width, barHeight, TRUE);
            }
            if (width != 0 || height != 0)
                w->ResizeWindowTo(int16_t(width), int16_t(height));
        }
        return 0;
    }
    case WM_ACTIVATE:
        if (w != nullptr && LOWORD(wParam) != WA_INACTIVE && IsWindowEnabled(window)) {
            ActivateWindowManaged(w);
            w->Select();
            GetWindowEnvironment().RememberActiveWindow(w);
            LCommander::SetMenusNeedUpdate(true);
            if (HIWORD(wParam) == 0)
                TakeFocusOnActivation(window);
        }
        return 0;
    case WM_PAINT:
        Event().kind = kEventUpdate;
        if (w != nullptr) {
            w->HandlePaint(window);
        } else {
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(window, &ps);
            TCorvaneGDI::Instance().SetPort(window, dc);
            TCorvaneGDI::Instance().ReleasePortDC(dc);
            EndPaint(window, &ps);
        }
        return 0;
    case WM_CLOSE:
        if (w != nullptr)
            w->DoCommand(cmd_Close, nullptr); // the window may be gone now
        return 0;
    case WM_ERASEBKGND:
        return w != nullptr ? w->DefaultWindowProc(window, message, wParam, lParam)
                            : DefWindowProcCounted(window, message, wParam, lParam);
    case WM_SETCURSOR:
        return OnSetCursor(window, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
        if (w != nullptr && !w->HasAttribute(kWindowClickThrough) && !IsFrontOfLayer(w))
            return MA_ACTIVATEANDEAT;
        return MA_ACTIVATE;
    case WM_GETMINMAXINFO:
        if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam); w != nullptr && info != nullptr) {
            const TRect16 outer = w->GetWindowBounds();
            const TRect16 content = w->GetContentBounds();
            const int extraW = (outer.right - outer.left) - (content.right - content.left);
            const int extraH = (outer.bottom - outer.top) - (content.bottom - content.top);
            const TRect16& limits = w->GetSizeLimits();
            info->ptMinTrackSize = POINT{limits.left + extraW, limits.top + extraH};
            info->ptMaxTrackSize = POINT{limits.right + extraW, limits.bottom + extraH};
        }
        return 0;
    case WM_DRAWITEM:
        if (sControlHandlers.drawItem != nullptr)
            return sControlHandlers.drawItem(window, wParam, lParam);
        return DefWindowProcCounted(window, message, wParam, lParam);
    case WM_MEASUREITEM:
        if (sControlHandlers.measureItem != nullptr)
            return sControlHandlers.measureItem(window, wParam, lParam);
        return DefWindowProcCounted(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
        return OnPositionChanging(window, message, wParam, lParam);
    case WM_NOTIFY:
        if (auto* header = reinterpret_cast<NotifyHeader*>(lParam); w != nullptr && header != nullptr) {
            const int code = int(header->code);
            if ((code >= -720 && code <= -700) || code == -520)
                return w->ForwardToolbarNotify(window, wParam, header);
        }
        return 0;
    case WM_NCHITTEST:
        if (w != nullptr && w->PointInGrowBox(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
            return HTBOTTOMRIGHT;
        return DefWindowProcCounted(window, message, wParam, lParam);
    case WM_GETDLGCODE:
        return OnDialogCode(wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(int(wParam));
        return 0;
    case WM_KEYUP:
        OnKeyUp(int(wParam));
        return 0;
    case WM_CHAR:
        if (LCommander::GetTarget() != nullptr) {
            DispatchToTarget(int32_t(wParam));
            return 0;
        }
        return DefWindowProcCounted(window, message, wParam, lParam);
    case WM_COMMAND:
        return OnTopLevelCommand(window, w, wParam, lParam);
    case WM_SYSCOMMAND:
        if (w != nullptr) {
            const WPARAM command = wParam & 0xFFF0;
            if (command == SC_MINIMIZE)
                w->OnMinimizeCommand(window, UINT(wParam), lParam);
            else if (command == SC_MAXIMIZE)
                w->OnMaximizeCommand(window, UINT(wParam), lParam);
            else if (command == SC_RESTORE)
                w->OnRestoreCommand(window, UINT(wParam), lParam);
        }
        return DefWindowProcCounted(window, message, wParam, lParam);
    case WM_TIMER:
        OnTimerMessage(window, message, UINT_PTR(wParam), 0);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        OnScroll(wParam, lParam);
        return 0;
    case WM_INITMENU:
        if (LApplication* application = LApplication::GetApplication();
            application != nullptr && application->IsOnDuty() && LCommander::GetMenusNeedUpdate())
            application->UpdateMenus();
        return 0;
    case WM_MENUSELECT:
        SetMouseDownInProgress(!(HIWORD(wParam) == 0xFFFF && lParam == 0));
        return 0;
    case WM_LBUTTONDOWN:
        Event().kind = kEventMouseDown;
        if (w != nullptr && w->HasAttribute(kWindowEnabled))
            DispatchMouseDown(window, w, 1, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        Event().kind = kEventMouseUp;
        if (LPane* clicked = LPane::GetLastClickedPane())
            clicked->MouseUp(Event());
        return 0;
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (w != nullptr && w->HasAttribute(kWindowEnabled))
            DispatchMouseDown(window, w, message == WM_MBUTTONDOWN ? 2 : 3, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (w != nullptr) {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(window, &p);
            const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            w->MouseWheel(TPoint16{int16_t(p.y), int16_t(p.x)}, TWindowsOS::GetCurrentModifiers(), 1, steps);
            return 0;
        }
        return DefWindowProcCounted(window, message, wParam, lParam);
    case WM_MOVING: {
        WindowEnvironment& environment = GetWindowEnvironment();
        auto* proposed = reinterpret_cast<RECT*>(lParam);
        if (w != nullptr && proposed != nullptr && environment.IsSnappingOn() && environment.GetSnappingDistance() > 0 &&
            !w->IsModal()) {
            SnapMovingWindow(*proposed, w, environment.GetSnappingDistance());
            return 0;
        }
        return DefWindowProcCounted(window, message, wParam, lParam);
    }
    case WM_QUERYNEWPALETTE:
        return sPaletteHooks.realize != nullptr && sPaletteHooks.realize(window, false) ? 1 : 0;
    case WM_PALETTECHANGED:
        // Another window changed the palette: this one realizes it in the background.
        if (sPaletteHooks.realize != nullptr && reinterpret_cast<HWND>(wParam) != window)
            sPaletteHooks.realize(window, true);
        return 0;
    case kActivationMessage:
        if (w == nullptr)
            return 1;
        return DefWindowProcCounted(window, WM_NCACTIVATE, (w->IsActiveAndVisible() && IsWindowEnabled(window)) ? 1 : 0, 0);
    default:
        return DefWindowProcCounted(window, message, wParam, lParam);
    }
}

void PaintPane(HWND window)
{
    LPane* pane = PaneOfWindow(window);
    if (pane == nullptr)
        return;
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    if (GetWindowEnvironment().IsPrinting()) {
        EndPaint(window, &ps);
        return;
    }
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPort(window, dc);
    GrafPtr saved = port.CurrentQuickTimePort();
    SetOrigin(0, 0);
    LView::ForgetFocus(nullptr);
    pane->ApplyColours();
    pane->Draw(nullptr, true, true);
    port.SetQuickTimePort(saved);
    LView::ForgetFocus(nullptr);
    port.ReleasePortDC(dc);
    EndPaint(window, &ps);
}

LRESULT ViewWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LPane* pane = PaneOfWindow(window);
    switch (message) {
    case WM_PAINT:
        if (pane != nullptr)
            PaintPane(window);
        else
            ValidateRect(window, nullptr);
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(window, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(int(wParam));
        return 0;
    case WM_KEYUP:
        OnKeyUp(int(wParam));
        return 0;
    case WM_CHAR:
        if (LCommander::GetTarget() != nullptr)
            DispatchToTarget(int32_t(wParam));
        return 0;
    case WM_COMMAND:
        if (LCommander* target = LCommander::GetTarget()) {
            LCommander::SetMenusNeedUpdate(true);
            int32_t parameter = 0;
            target->DispatchCommand(CommandT(int16_t(LOWORD(wParam))), &parameter);
        }
        return 0;
    case WM_TIMER:
        OnTimerMessage(window, message, UINT_PTR(wParam), 0);
        return 0;
    case WM_LBUTTONDOWN:
        if (pane != nullptr)
            DispatchMouseDown(window, pane, 1, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (LPane* clicked = LPane::GetLastClickedPane())
            clicked->MouseUp(Event());
        return 0;
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (pane != nullptr)
            DispatchMouseDown(window, pane, message == WM_MBUTTONDOWN ? 2 : 3, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    default:
        return DefWindowProcCounted(window, message, wParam, lParam);
    }
}

} // namespace

LRESULT DefWindowProcCounted(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++DefWindowProcDepth;
    const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
    --DefWindowProcDepth;
    return result;
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return MainWindowMessage(window, message, wParam, lParam);
    } catch (const LException&) {
        return 0; // handled silently; other exceptions reach the event loop's guard
    }
}

LRESULT TopLevelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return TopLevelWindowMessage(window, message, wParam, lParam);
    } catch (const LException&) {
        return 0;
    }
}

LRESULT ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return ViewWindowMessage(window, message, wParam, lParam);
    } catch (const LException&) {
        return 0;
    }
}

std::string PathFromHandoverText(const std::string& text)
{
    if (text.empty() || text[0] != '"')
        return text;
    // The last quote closes the path: a file name may itself hold a quote.
    const size_t closing = text.rfind('"');
    return closing == 0 ? text.substr(1) : text.substr(1, closing - 1);
}

bool IsQuitRequested()
{
    return sQuitRequested;
}

bool TakeQuitRequest()
{
    const bool requested = sQuitRequested;
    sQuitRequested = false;
    return requested;
}

void PostWaitingWakeups()
{
    std::vector<WPARAM> waiting;
    waiting.swap(sWaitingWakeups);
    for (WPARAM atomWord : waiting)
        if (MainWindow == nullptr || !PostMessageA(MainWindow, WakeupMessageId, atomWord, 0))
            if (atomWord != 0 && atomWord <= 0xFFFF)
                GlobalDeleteAtom(ATOM(atomWord));
}

void SetShellMessageHandlers(const ShellMessageHandlers& handlers)
{
    sHandlers = handlers;
}

void SetPaletteHooks(const PaletteHooks& hooks) { sPaletteHooks = hooks; }
bool IsPaletteHooksFilled() { return sPaletteHooks.realize != nullptr || sPaletteHooks.displayChanged != nullptr; }


void SetOptionsFileMenuRebuilder(void (*rebuild)())
{
    sOptionsFileMenuRebuilder = rebuild;
}

void SetToolChooser(void (*choose)(int16_t tool))
{
    sToolChooser = choose;
}

bool IsToolChooserFilled()
{
    return sToolChooser != nullptr;
}

void SetSkyViewKeyHooks(const SkyViewKeyHooks& hooks)
{
    sSkyHooks = hooks;
}
bool IsSkyViewKeyHooksFilled()
{
    return sSkyHooks.hasCurrentScene != nullptr || sSkyHooks.escapeKeyDown != nullptr ||
           sSkyHooks.sceneWindowAtPoint != nullptr;
}


void SetControlMessageHandlers(const ControlMessageHandlers& handlers)
{
    sControlHandlers = handlers;
}

int32_t FunctionKeyMessage(int virtualKey)
{
    static constexpr int32_t kCodes[15] = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64,
                                           0x65, 0x6D, 0x67, 0x6F, 0x69, 0x6B, 0x71};
    if (virtualKey < VK_F1 || virtualKey > VK_F1 + 14)
        return 0;
    return kCodes[virtualKey - VK_F1] << 8 | 0x10;
}
