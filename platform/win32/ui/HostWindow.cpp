// The Qt host: top-level surfaces showing the composed window images, host input turned into
// window messages, the main thread's wake-ups and event pumping, the screen, cursors, system
// metrics and message boxes.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinText.h"
#include "platform/win32/ui/GammaRamp.h"
#include "platform/win32/ui/GdiSurface.h"
#include "platform/win32/ui/HostDrops.h"
#include "platform/win32/kernel/KeyStates.h"
#include "platform/win32/ui/QtHost.h"
#include "platform/win32/ui/WindowImpl.h"

#include <cstring>

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRasterWindow>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace win32 {

void MarkHostDirty(Window* top);

namespace {

void BroadcastDisplayChange();

std::atomic<DWORD> sMainThreadId{0};
std::atomic<bool> sWakePending{false};
int sHostModalDepth = 0;
// The nested loops of RunNestedHostLoop, which end early when the host dialogs are cancelled.
std::vector<QEventLoop*> sNestedLoops;
int sCursorShowCount = 0;
POINT sCursorPos{0, 0};
int sHeadlessWidth = 1920;
int sHeadlessHeight = 1080;
std::set<Window*> sDirtyHosts;
// The shown hosts, back to front, in the order the host was last told (SyncHostStacking).
std::vector<HWND> sToldStacking;
std::atomic<MessageBoxHook> sMessageBoxHook{nullptr};

// Last press, for double clicks on CS_DBLCLKS classes.
struct LastPress {
    HWND hwnd = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT pt{};
} sLastPress;

constexpr QEvent::Type kWakeEvent = QEvent::Type(QEvent::User + 0x931);

// While the key states are read from the host (ReadWaitingHostInput), host events only bring the
// key table and the cursor position up to date: what they would make the windows do (messages
// sent or posted, activation, sizes) waits here, in the order the events came, and is carried out
// by the next pump of the host, before anything newer.
int sInputReadDepth = 0;
std::deque<std::function<void()>> sDeferredHostInput;
// The window the host has just activated itself, while the program hears of it: its host is
// neither raised nor asked for the activation again. Asking would answer every activation of the
// host with a request of our own, and two windows would take the activation from each other for
// ever (each request arriving after the host has moved on to the other window).
Window* sActivatedByHost = nullptr;
// Off for the offscreen and minimal hosts: their input arrives only through calls that route it at
// once (SendInput, events sent in tests), so there is never any waiting to be read.
bool sHostQueuesInput = false;

void ReportHostInputFailure()
{
    std::fprintf(stderr, "nocturo: a window procedure failed while handling host input\n");
}

// Carries out the waiting host input, oldest first. A window procedure that runs a loop of its
// own takes the rest from here too, so nothing overtakes what waited.
void RunDeferredHostInput()
{
    if (sInputReadDepth > 0)
        return;
    while (!sDeferredHostInput.empty()) {
        std::function<void()> next = std::move(sDeferredHostInput.front());
        sDeferredHostInput.pop_front();
        try {
            next();
        } catch (...) {
            ReportHostInputFailure();
        }
    }
}

// What a host event makes the windows do: now, after what waits, or later while the key states
// are being read. The work must hold copies of what it needs, never the event.
void DeliverHostInput(std::function<void()> work)
{
    if (sInputReadDepth > 0) {
        sDeferredHostInput.push_back(std::move(work));
        return;
    }
    RunDeferredHostInput();
    try {
        work();
    } catch (...) {
        ReportHostInputFailure();
    }
}

// Receives wake-ups from any thread; inside a host dialog's own loop it dispatches what waits.
class Pump : public QObject {
public:
    Pump()
    {
        mTimer.setSingleShot(true);
        mTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mTimer, &QTimer::timeout, [this] { OnWake(); });
    }
    bool event(QEvent* e) override
    {
        if (e->type() == kWakeEvent) {
            sWakePending.store(false);
            OnWake();
            return true;
        }
        return QObject::event(e);
    }
    void ArmTimer(int ms)
    {
        if (ms < 0)
            mTimer.stop();
        else
            mTimer.start(ms);
    }
    void OnWake()
    {
        if (sInputReadDepth > 0) {
            ArmTimer(0); // once the key states have been read
            return;
        }
        if (sHostModalDepth > 0) {
            RunDeferredHostInput();
            DispatchPendingInNestedLoop();
            ArmTimer(NextTimerWaitMs());
        }
    }

private:
    QTimer mTimer;
};

Pump* sPump = nullptr;

Pump* ThePump()
{
    if (sPump == nullptr && QCoreApplication::instance() != nullptr && IsMainThread())
        sPump = new Pump; // lives for the rest of the process
    return sPump;
}

std::u16string WideFromAnsi(const std::string& text)
{
    if (text.empty())
        return {};
    std::u16string wide(text.size(), u'\0');
    int n = MultiByteToWideChar(1252, 0, text.data(), int(text.size()), wide.data(), int(wide.size()));
    wide.resize(size_t(std::max(n, 0)));
    return wide;
}

QString QStringFromAnsi(const std::string& text)
{
    std::u16string wide = WideFromAnsi(text);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

int AnsiFromChar(char32_t c)
{
    if (c < 0x80)
        return int(c);
    char16_t wide = char16_t(c);
    char out = 0;
    if (c > 0xFFFF || WideCharToMultiByte(1252, 0, &wide, 1, &out, 1, nullptr, nullptr) != 1)
        return -1;
    if (out == '?' && c != U'?')
        return -1;
    return int(uint8_t(out));
}

// ---- Keys ----

int VirtualKeyFor(const QKeyEvent* e)
{
    int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        if (e->modifiers() & Qt::KeypadModifier)
            return VK_NUMPAD0 + (k - Qt::Key_0);
        return '0' + (k - Qt::Key_0);
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Asterisk: return (e->modifiers() & Qt::KeypadModifier) ? VK_MULTIPLY : '8';
    case Qt::Key_Plus: return (e->modifiers() & Qt::KeypadModifier) ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return (e->modifiers() & Qt::KeypadModifier) ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period: return (e->modifiers() & Qt::KeypadModifier) ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash: return (e->modifiers() & Qt::KeypadModifier) ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

WPARAM MouseKeyFlags()
{
    WPARAM f = 0;
    if (LiveKeyState(VK_LBUTTON) & 0x8000)
        f |= MK_LBUTTON;
    if (LiveKeyState(VK_RBUTTON) & 0x8000)
        f |= MK_RBUTTON;
    if (LiveKeyState(VK_MBUTTON) & 0x8000)
        f |= MK_MBUTTON;
    if (LiveKeyState(VK_SHIFT) & 0x8000)
        f |= MK_SHIFT;
    if (LiveKeyState(VK_CONTROL) & 0x8000)
        f |= MK_CONTROL;
    return f;
}

bool sAltGrDown = false; // the host's AltGr key is held

void SyncModifierKeys(Qt::KeyboardModifiers m)
{
    auto sync = [](int vk, bool down) {
        if (((LiveKeyState(vk) & 0x8000) != 0) != down)
            SetHostKeyDown(vk, down);
    };
    sync(VK_SHIFT, (m & Qt::ShiftModifier) != 0);
    sync(VK_CONTROL, (m & Qt::ControlModifier) != 0);
    sync(VK_MENU, (m & Qt::AltModifier) != 0);
}

} // namespace

// Host input and SendInput take the same way into the window messages (below the surface).
void RouteMouseMove(Window* top, POINT screen);
void RouteMouseButton(Window* top, QWindow* host, int vk, bool press, POINT screen);
void RouteWheel(Window* top, POINT screen, int delta);
// The key table's answers about a key as they were before its event: a key event read while the
// key states were being read is routed later, when the table has moved on.
struct KeyBefore {
    bool down = false;
    bool alt = false;
    bool control = false;
};
KeyBefore KeyStateBefore(int vk);
void RouteKey(int vk, bool press, bool repeat, DWORD scan, int typedAnsi, const KeyBefore* before = nullptr);

// ---------------------------------------------------------------------------------------------
// The top-level surface

class HostWindow : public QRasterWindow {
public:
    explicit HostWindow(::win32::Window* w) : mWindow(w) {}

    ::win32::Window* mWindow;
    bool mSyncing = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPoint at(-mWindow->insets.left, -mWindow->insets.top + MenuStripHeight(mWindow));
        if (::win32::IsPresentationRampIdentity()) {
            // Nothing to map: the windows' images go straight onto the surface.
            ComposeOnto(mWindow, p, at);
            return;
        }
        QImage composed;
        ComposeInto(mWindow, composed);
        ::win32::ApplyPresentationRamp(composed);
        p.drawImage(at, composed);
    }

    void resizeEvent(QResizeEvent*) override { Deliver([](HostWindow& h) { h.FollowHostGeometry(); }); }
    void moveEvent(QMoveEvent*) override { Deliver([](HostWindow& h) { h.FollowHostGeometry(); }); }

    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Close:
            e->ignore();
            Deliver([](HostWindow& h) { PostMessageA(h.mWindow->handle, WM_SYSCOMMAND, SC_CLOSE, 0); });
            return true;
        case QEvent::WindowStateChange:
            // The window manager minimised or restored the window: tell it as the system
            // menu would.
            if (!IsHeadless()) {
                const bool minimized = (windowStates() & Qt::WindowMinimized) != 0;
                Deliver([minimized](HostWindow& h) {
                    if (minimized && !h.mWindow->minimized)
                        SendMessageA(h.mWindow->handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                    else if (!minimized && h.mWindow->minimized)
                        SendMessageA(h.mWindow->handle, WM_SYSCOMMAND, SC_RESTORE, 0);
                });
            }
            break;
        case QEvent::InputMethodQuery: {
            // The input method is offered while an edit control has the focus.
            auto* query = static_cast<QInputMethodQueryEvent*>(e);
            if (query->queries() & Qt::ImEnabled) {
                char name[16] = {};
                HWND focus = GetFocus();
                query->setValue(Qt::ImEnabled, focus != nullptr && GetClassNameA(focus, name, int(sizeof name)) > 0 &&
                                                   QByteArray(name).toLower() == "edit");
                query->accept();
                return true;
            }
            break;
        }
        case QEvent::InputMethod: {
            const QString text = static_cast<QInputMethodEvent*>(e)->commitString();
            DeliverHostInput([text] {
                CommitInputMethodText(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
            });
            e->accept();
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            // Files dragged here from other programs.
            if (HandleHostDrag(this, e))
                return true;
            break;
        case QEvent::WindowActivate:
            if (!IsHeadless())
                Deliver([](HostWindow& h) {
                    if (GetActiveWindow() == h.mWindow->handle)
                        return;
                    ::win32::Window* const outer = sActivatedByHost;
                    sActivatedByHost = h.mWindow;
                    try {
                        ActivateFromInput(h.mWindow, WA_ACTIVE);
                    } catch (...) {
                        sActivatedByHost = outer;
                        throw;
                    }
                    sActivatedByHost = outer;
                });
            break;
        case QEvent::WindowDeactivate:
            if (!IsHeadless())
                QTimer::singleShot(0, [] {
                    DeliverHostInput([] {
                        if (QGuiApplication::focusWindow() == nullptr)
                            DeactivateApp();
                    });
                });
            break;
        default:
            break;
        }
        return QRasterWindow::event(e);
    }

    void mousePressEvent(QMouseEvent* e) override { OnMouse(e, true); }
    void mouseReleaseEvent(QMouseEvent* e) override { OnMouse(e, false); }
    void mouseDoubleClickEvent(QMouseEvent*) override {} // the layer tells double clicks itself
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const Qt::KeyboardModifiers held = e->modifiers();
        const POINT screen{LONG(e->globalPosition().x()), LONG(e->globalPosition().y())};
        if (sInputReadDepth > 0) {
            SyncModifierKeys(held);
            sCursorPos = screen;
        }
        Deliver([held, screen](HostWindow& h) {
            SyncModifierKeys(held);
            RouteMouseMove(h.mWindow, screen);
        });
    }

    // The work of a host event for this window. Window procedures run from it are inside the
    // host's event delivery: nothing may unwind through it, so a failure ends the handling of
    // that one event. When it waits, it runs only while the window still exists.
    template <typename Body>
    void Deliver(Body body)
    {
        const HWND handle = mWindow->handle;
        DeliverHostInput([handle, body] {
            ::win32::Window* w = WindowFromHandle(handle);
            if (w == nullptr || w->host == nullptr)
                return;
            body(static_cast<HostWindow&>(*w->host));
        });
    }

    void wheelEvent(QWheelEvent* e) override
    {
        const Qt::KeyboardModifiers held = e->modifiers();
        const POINT screen{LONG(e->globalPosition().x()), LONG(e->globalPosition().y())};
        const int delta = e->angleDelta().y();
        Deliver([held, screen, delta](HostWindow& h) {
            SyncModifierKeys(held);
            RouteWheel(h.mWindow, screen, delta);
        });
    }
    void keyPressEvent(QKeyEvent* e) override { OnKey(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { OnKey(e, false); }

private:
    void FollowHostGeometry()
    {
        if (mSyncing || WindowFromHandle(mWindow->handle) == nullptr)
            return;
        QRect g = geometry();
        POINT origin = ClientOriginOnScreen(mWindow);
        const int strip = MenuStripHeight(mWindow);
        bool same = origin.x == g.x() && origin.y - strip == g.y() && mWindow->ClientWidth() == g.width() &&
                    mWindow->ClientHeight() + strip == g.height();
        if (!same && !IsHeadless())
            ResizeFromHost(mWindow, g.x(), g.y() + strip, g.width(), std::max(g.height() - strip, 0));
    }

    void OnMouse(QMouseEvent* e, bool press)
    {
        const Qt::KeyboardModifiers held = e->modifiers();
        int vk = e->button() == Qt::LeftButton ? VK_LBUTTON : e->button() == Qt::RightButton ? VK_RBUTTON
                                                            : e->button() == Qt::MiddleButton ? VK_MBUTTON : 0;
        const POINT screen{LONG(e->globalPosition().x()), LONG(e->globalPosition().y())};
        if (sInputReadDepth > 0) {
            // Read now: a loop that polls the button sees it let go.
            SyncModifierKeys(held);
            if (vk != 0)
                SetHostKeyDown(vk, press);
            sCursorPos = screen;
        }
        Deliver([held, vk, press, screen](HostWindow& h) {
            SyncModifierKeys(held);
            if (vk != 0)
                RouteMouseButton(h.mWindow, &h, vk, press, screen);
        });
    }

    void OnKey(QKeyEvent* e, bool press)
    {
        // AltGr types characters of its own level: while it is held, the host's Alt does not
        // make the keys system keys (an edit field takes them as typed text).
        if (e->key() == Qt::Key_AltGr) {
            sAltGrDown = press;
            return;
        }
        // A held key repeats under X11 as a release and a press that both say so. The system
        // repeats by presses alone: the key stays down, and a held flight key keeps its rate.
        if (!press && e->isAutoRepeat())
            return;
        const int vk = VirtualKeyFor(e);
        if (vk == 0)
            return;
        // The modifiers as the host saw them, for keys other than the modifiers themselves; a
        // release still counts those held while the key was down.
        const bool modifier = vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
        Qt::KeyboardModifiers held = e->modifiers();
        if (sAltGrDown)
            held.setFlag(Qt::AltModifier, false);
        int ansi = -1;
        QString text = e->text();
        if (press && text.size() == 1)
            ansi = AnsiFromChar(char32_t(text.at(0).unicode()));
        const bool repeat = e->isAutoRepeat();
        const DWORD scan = DWORD(e->nativeScanCode() & 0xFF);
        if (sInputReadDepth > 0) {
            // The key table as of this event, now; the message that it makes, after the read.
            const KeyBefore before = KeyStateBefore(vk);
            if (press && !modifier)
                SyncModifierKeys(held);
            SetHostKeyDown(vk, press);
            if (!press && !modifier)
                SyncModifierKeys(held);
            DeliverHostInput([=] {
                if (press && !modifier)
                    SyncModifierKeys(held);
                RouteKey(vk, press, repeat, scan, ansi, &before);
                if (!press && !modifier)
                    SyncModifierKeys(held);
            });
            return;
        }
        DeliverHostInput([=] {
            if (press && !modifier)
                SyncModifierKeys(held);
            RouteKey(vk, press, repeat, scan, ansi, nullptr);
            if (!press && !modifier)
                SyncModifierKeys(held);
        });
    }
};

// ---------------------------------------------------------------------------------------------
// Input routing, shared by the host's events and SendInput

namespace {

// What the window under the cursor says the cursor is over (client, grip, caption...).
LRESULT HitCode(HWND target)
{
    LRESULT hit = SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(WORD(sCursorPos.x), WORD(sCursorPos.y)));
    return hit == HTNOWHERE || hit == HTTRANSPARENT ? HTCLIENT : hit;
}

// The window a mouse event at a screen point over top goes to: the capture, else the window
// under it (top may be null: then only a capture takes it).
HWND TargetFor(Window* top, POINT screen, POINT* outPoint)
{
    if (HWND capture = GetCapture()) {
        ScreenToClient(capture, &screen);
        *outPoint = screen;
        return capture;
    }
    if (top == nullptr || !IsWindowEnabled(top->handle))
        return nullptr; // a modal window has disabled this one
    POINT origin = ClientOriginOnScreen(top);
    return HitTestTopLevel(top, POINT{screen.x - origin.x, screen.y - origin.y}, outPoint);
}

// Wheel deltas smaller than a notch (touchpads, fine wheels) are summed per window until they
// make whole notches of 120; the rest waits for the next event to the same window.
HWND sWheelWindow = nullptr;
int sWheelRest = 0;

} // namespace

// The surface shows the menu-bar strip above the client area: a press or move there goes to the
// bar as a non-client message at the screen point, unless the mouse is captured.
bool OnMenuStrip(Window* top, POINT screen, UINT message)
{
    const int strip = MenuStripHeight(top);
    if (strip == 0 || GetCapture() != nullptr)
        return false;
    const POINT origin = ClientOriginOnScreen(top);
    if (screen.y >= origin.y || screen.y < origin.y - strip || screen.x < origin.x ||
        screen.x >= origin.x + top->ClientWidth())
        return false;
    if (message != WM_NULL && IsWindowEnabled(top->handle)) {
        MSG m{top->handle, message, WPARAM(HTMENU), MAKELPARAM(WORD(screen.x), WORD(screen.y)), CurrentTimeMs(),
              screen, 0};
        PostInputMessage(m);
    }
    return true;
}

void RouteMouseMove(Window* top, POINT screen)
{
    sCursorPos = screen;
    if (OnMenuStrip(top, screen, WM_NCMOUSEMOVE))
        return;
    POINT p{};
    HWND target = TargetFor(top, screen, &p);
    if (target == nullptr)
        return;
    if (GetCapture() == nullptr) {
        LRESULT hit = HitCode(target);
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(WORD(hit), WORD(WM_MOUSEMOVE)));
    }
    MSG m{target, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(WORD(p.x), WORD(p.y)), CurrentTimeMs(), sCursorPos, 0};
    PostInputMessage(m);
}

void RouteMouseButton(Window* top, QWindow* host, int vk, bool press, POINT screen)
{
    SetHostKeyDown(vk, press);
    sCursorPos = screen;
    if (OnMenuStrip(top, screen, press && vk == VK_LBUTTON ? WM_NCLBUTTONDOWN : WM_NULL))
        return;
    POINT p{};
    HWND target = TargetFor(top, screen, &p);
    if (target == nullptr) {
        if (press)
            MessageBeep(0);
        return;
    }
    UINT base = vk == VK_LBUTTON ? WM_LBUTTONDOWN : vk == VK_RBUTTON ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    UINT message = press ? base : base + 1;
    if (host != nullptr && press && GetCapture() == nullptr && vk == VK_LBUTTON && !IsHeadless()) {
        // A grip or caption that the window answers for is moved or sized by the host.
        LRESULT hit = HitCode(target);
        Qt::Edges edges;
        if (hit == HTBOTTOMRIGHT)
            edges = Qt::BottomEdge | Qt::RightEdge;
        else if (hit == HTRIGHT)
            edges = Qt::RightEdge;
        else if (hit == HTBOTTOM)
            edges = Qt::BottomEdge;
        if (edges != Qt::Edges() && (top->style & WS_THICKFRAME)) {
            SetHostKeyDown(vk, false);
            host->startSystemResize(edges);
            return;
        }
        if (hit == HTCAPTION) {
            SetHostKeyDown(vk, false);
            host->startSystemMove();
            return;
        }
    }
    if (press) {
        if (GetCapture() == nullptr)
            SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(WORD(HitCode(target)), WORD(message)));
        if (!IsWindow(target))
            return;
        if (top != nullptr && GetActiveWindow() != top->handle && GetCapture() == nullptr) {
            LRESULT answer = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                                          MAKELPARAM(WORD(HTCLIENT), WORD(message)));
            if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
                ActivateFromInput(top, WA_CLICKACTIVE);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                return;
            if (!IsWindow(target))
                return;
        }
        DWORD now = CurrentTimeMs();
        ::win32::Window* tw = WindowFromHandle(target);
        bool dbl = tw != nullptr && (tw->cls->style & CS_DBLCLKS) && sLastPress.hwnd == target &&
                   sLastPress.message == base && now - sLastPress.time <= GetDoubleClickTime() &&
                   std::abs(sLastPress.pt.x - sCursorPos.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                   std::abs(sLastPress.pt.y - sCursorPos.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (dbl) {
            message = base + 2;
            sLastPress = LastPress{};
        } else {
            sLastPress = LastPress{target, base, now, sCursorPos};
        }
    }
    MSG m{target, message, MouseKeyFlags(), MAKELPARAM(WORD(p.x), WORD(p.y)), CurrentTimeMs(), sCursorPos, 0};
    PostInputMessage(m);
}

void RouteWheel(Window* top, POINT screen, int delta)
{
    if (delta == 0 || top == nullptr)
        return;
    HWND target = GetFocus() != nullptr ? GetFocus() : top->handle;
    if (target != sWheelWindow) {
        sWheelWindow = target;
        sWheelRest = 0;
    }
    // A turn against the waiting rest starts afresh, so that a reversal is never swallowed.
    if ((sWheelRest > 0 && delta < 0) || (sWheelRest < 0 && delta > 0))
        sWheelRest = 0;
    const int sum = sWheelRest + delta;
    const int notches = sum / WHEEL_DELTA;
    sWheelRest = sum - notches * WHEEL_DELTA;
    if (notches == 0)
        return;
    const int sent = std::clamp(notches * WHEEL_DELTA, -32760, 32760);
    MSG m{target, WM_MOUSEWHEEL, MAKEWPARAM(WORD(MouseKeyFlags()), WORD(short(sent))),
          MAKELPARAM(WORD(screen.x), WORD(screen.y)), CurrentTimeMs(), screen, 0};
    PostInputMessage(m);
}

KeyBefore KeyStateBefore(int vk)
{
    return KeyBefore{(LiveKeyState(vk) & 0x8000) != 0, (LiveKeyState(VK_MENU) & 0x8000) != 0,
                     (LiveKeyState(VK_CONTROL) & 0x8000) != 0};
}

void RouteKey(int vk, bool press, bool repeat, DWORD scan, int typedAnsi, const KeyBefore* before)
{
    const KeyBefore now = before != nullptr ? *before : KeyStateBefore(vk);
    bool wasDown = now.down;
    // A release counts the modifiers held while the key was down (Alt's own release is a
    // system key, as its press was).
    bool altBefore = now.alt;
    bool controlBefore = now.control;
    if (vk != VK_PACKET)
        SetHostKeyDown(vk, press);
    bool alt = press ? (LiveKeyState(VK_MENU) & 0x8000) != 0 : altBefore;
    bool control = press ? (LiveKeyState(VK_CONTROL) & 0x8000) != 0 : controlBefore;
    bool sys = (alt && !control) || vk == VK_F10;
    UINT message = press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    HWND target = GetFocus();
    if (target == nullptr) {
        if (!sys)
            return; // without a focus window keys go nowhere, except system keys to the active window
        target = GetActiveWindow();
        if (target == nullptr)
            return;
    }
    LPARAM lp = LPARAM(1 | (scan << 16));
    if (alt)
        lp |= LPARAM(1) << 29;
    if ((press && (wasDown || repeat)) || !press)
        lp |= LPARAM(1) << 30;
    if (!press)
        lp |= LPARAM(DWORD(1) << 31);
    // Control with Alt is AltGr (as on Windows): what it types is a character, not a control code.
    DWORD typed = 0;
    if (press && (!control || alt) && typedAnsi >= 0x20 && typedAnsi != 0x7F)
        typed = DWORD(typedAnsi) + 1;
    MSG m{target, message, WPARAM(vk), lp, CurrentTimeMs(), sCursorPos, typed | kKeyToFocusWhenTaken};
    PostInputMessage(m);
}

Window::Window() = default;
Window::~Window() = default;

// ---------------------------------------------------------------------------------------------
// Services for the window code

bool IsMainThread()
{
    DWORD main = sMainThreadId.load();
    return main == 0 || main == GetCurrentThreadId();
}

DWORD MainThreadId()
{
    return sMainThreadId.load();
}

bool IsHeadless()
{
    QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal") || name.isEmpty();
}

bool HasNoDisplay()
{
    return IsHeadless();
}

RECT ScreenRect()
{
    if (QCoreApplication::instance() == nullptr || IsHeadless())
        return RECT{0, 0, sHeadlessWidth, sHeadlessHeight};
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return RECT{0, 0, sHeadlessWidth, sHeadlessHeight};
    QRect g = screen->geometry();
    return RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

RECT WorkArea()
{
    if (QCoreApplication::instance() == nullptr || IsHeadless())
        return ScreenRect();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return ScreenRect();
    QRect g = screen->availableGeometry();
    return RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void WakeMainThread()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    if (IsMainThread()) {
        if (Pump* pump = ThePump(); pump != nullptr && sHostModalDepth > 0 && !sWakePending.exchange(true))
            QCoreApplication::postEvent(pump, new QEvent(kWakeEvent));
        return;
    }
    if (sPump != nullptr && !sWakePending.exchange(true))
        QCoreApplication::postEvent(sPump, new QEvent(kWakeEvent)); // thread-safe, wakes the loop
}

void MarkHostDirty(Window* top)
{
    if (top != nullptr && top->host != nullptr)
        sDirtyHosts.insert(top);
}

static void RepaintDirtyHosts()
{
    for (Window* top : sDirtyHosts)
        if (WindowFromHandle(top->handle) != nullptr && top->host != nullptr)
            top->host->update();
    sDirtyHosts.clear();
}

void FlushHostSurfaces()
{
    if (QCoreApplication::instance() == nullptr || !IsMainThread() || sDirtyHosts.empty())
        return;
    constexpr int kExposeWaitMs = 500;
    const std::vector<Window*> dirty(sDirtyHosts.begin(), sDirtyHosts.end());
    sDirtyHosts.clear();
    for (Window* top : dirty) {
        if (WindowFromHandle(top->handle) == nullptr || top->host == nullptr || !top->host->isVisible())
            continue;
        if (!top->host->isExposed()) {
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < kExposeWaitMs && WindowFromHandle(top->handle) != nullptr &&
                   top->host != nullptr && !top->host->isExposed()) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
                if (!top->host->isExposed())
                    QThread::msleep(2);
            }
            if (WindowFromHandle(top->handle) == nullptr || top->host == nullptr)
                continue;
        }
        top->host->update();
        QCoreApplication::sendPostedEvents(top->host.get(), QEvent::UpdateRequest);
    }
    if (!IsHeadless())
        QGuiApplication::sync();
}

void PumpHostEvents(bool wait, int maxWaitMs)
{
    if (QCoreApplication::instance() == nullptr || !IsMainThread())
        return;
    ThePump();
    RunDeferredHostInput();
    SyncHostStacking();
    RepaintDirtyHosts();
    if (!wait) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    sPump->ArmTimer(maxWaitMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The host's kind of window for a window's styles: captioned windows are managed by the window
// manager; caption-less tool popups (menus, tooltips) are shown as the host's unmanaged tips.
Qt::WindowFlags HostFlagsFor(const Window* w)
{
    bool caption = (w->style & WS_CAPTION) == WS_CAPTION;
    bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
    Qt::WindowFlags flags = Qt::Window;
    if (tool && !caption)
        flags = Qt::ToolTip;
    else if (tool)
        flags = Qt::Tool;
    else if (w->owner != nullptr)
        flags = Qt::Dialog;
    if (!caption)
        flags |= Qt::FramelessWindowHint;
    if (w->exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void ShowHost(Window* w, bool show, bool activate)
{
    if (w->IsChild())
        return;
    if (!show) {
        if (w->host != nullptr)
            w->host->hide();
        return;
    }
    if (w->host == nullptr) {
        w->host = std::make_unique<HostWindow>(w);
        w->host->setFlags(HostFlagsFor(w));
        if (w->owner != nullptr && w->owner->host != nullptr)
            w->host->setTransientParent(w->owner->host.get()); // kept above its owner
        SyncHostTitle(w);
        SyncHostGeometry(w);
    }
    w->host->setProperty("_q_showWithoutActivating", !activate); // the window manager's focus follows ours
    if (w->minimized)
        w->host->showMinimized();
    else if (w->host->windowStates() & Qt::WindowMinimized)
        w->host->showNormal();
    else if (!w->host->isVisible())
        w->host->show();
    if (!IsHeadless() && GetActiveWindow() == w->handle && w != sActivatedByHost) {
        w->host->raise();
        w->host->requestActivate();
    }
    MarkHostDirty(w);
    SyncHostStacking(); // a window shown behind a topmost or owned one goes behind it at once
}

void DestroyHost(Window* w)
{
    sDirtyHosts.erase(w);
    if (sActivatedByHost == w)
        sActivatedByHost = nullptr;
    if (w->host != nullptr) {
        w->host->hide();
        w->host.reset();
    }
}

void SyncHostGeometry(Window* w)
{
    if (w->host == nullptr)
        return;
    POINT origin = ClientOriginOnScreen(w);
    const int strip = MenuStripHeight(w);
    w->host->mSyncing = true;
    w->host->setGeometry(origin.x, origin.y - strip, std::max(w->ClientWidth(), 1), std::max(w->ClientHeight() + strip, 1));
    w->host->mSyncing = false;
    MarkHostDirty(w);
}

void SyncHostTopmost(Window* w)
{
    if (w->host == nullptr || w->IsChild())
        return;
    const Qt::WindowFlags flags = HostFlagsFor(w);
    if (w->host->flags() != flags)
        w->host->setFlags(flags);
}

void SyncHostStacking()
{
    if (QCoreApplication::instance() == nullptr || !IsMainThread() || IsHeadless())
        return;
    std::vector<Window*> wanted; // back to front
    const std::vector<Window*> tops = TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if ((*it)->host != nullptr && (*it)->host->isVisible() && !(*it)->minimized)
            wanted.push_back(*it);
    // What the host shows: the order it was told, less the windows gone or hidden since. A
    // window shown since stands where the host put it, which is not known: it and every window
    // in front of it are raised again.
    std::vector<HWND> shown;
    for (HWND told : sToldStacking)
        if (std::any_of(wanted.begin(), wanted.end(), [told](const Window* w) { return w->handle == told; }))
            shown.push_back(told);
    size_t first = 0;
    while (first < wanted.size() && first < shown.size() && wanted[first]->handle == shown[first])
        ++first;
    // Raising back to front leaves the front window on top.
    for (size_t i = first; i < wanted.size(); ++i)
        wanted[i]->host->raise();
    sToldStacking.clear();
    for (const Window* w : wanted)
        sToldStacking.push_back(w->handle);
}

void SyncHostTitle(Window* w)
{
    if (w->host != nullptr)
        w->host->setTitle(QStringFromAnsi(w->text));
}

void SetCursorPosition(POINT screenPoint)
{
    sCursorPos = screenPoint;
}

void RunHostModal(void (*body)(void*), void* context)
{
    ++sHostModalDepth;
    // What waits already is dispatched once the dialog's loop runs, then the timers as due.
    if (Pump* pump = ThePump())
        pump->ArmTimer(0);
    body(context);
    --sHostModalDepth;
}

// Installs the layer's hooks once the Qt application exists.
void OnQtApplicationMade()
{
    sMainThreadId.store(GetCurrentThreadId());
    ThePump();
    // Keys held before the program's first window came sent no press: Shift and Control held at
    // the start (for a space document) are read from the host once here.
    if (!IsHeadless())
        SyncModifierKeys(QGuiApplication::queryKeyboardModifiers());
    if (!IsHeadless())
        if (QScreen* screen = QGuiApplication::primaryScreen())
            QObject::connect(screen, &QScreen::geometryChanged, [] { BroadcastDisplayChange(); });
    // A loop that polls a key or button sees what waits in the host, and no window procedure
    // runs from inside the poll.
    sHostQueuesInput = !IsHeadless();
    SetHostInputPump([] {
        if (sHostQueuesInput)
            ReadWaitingHostInput();
    });
}

void ReadWaitingHostInput()
{
    if (QCoreApplication::instance() == nullptr || !IsMainThread())
        return;
    ++sInputReadDepth;
    try {
        // Every kind of host event: the X host hands its input over through its own timers and
        // notifiers too. What would run window procedures waits (DeliverHostInput, the pump).
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } catch (...) {
        --sInputReadDepth;
        throw;
    }
    --sInputReadDepth;
}

size_t WaitingHostInputCount()
{
    return sDeferredHostInput.size();
}

namespace {
// Tells every top level that the screen changed, as the system does.
void BroadcastDisplayChange()
{
    RECT r = ScreenRect();
    for (Window* t : TopLevelWindows())
        PostMessageA(t->handle, WM_DISPLAYCHANGE, 32, MAKELPARAM(WORD(r.right - r.left), WORD(r.bottom - r.top)));
}
} // namespace

void SetHeadlessScreenSize(int width, int height)
{
    if (width <= 0 || height <= 0 || (width == sHeadlessWidth && height == sHeadlessHeight))
        return;
    sHeadlessWidth = width;
    sHeadlessHeight = height;
    if (QCoreApplication::instance() != nullptr && IsHeadless() && IsMainThread())
        BroadcastDisplayChange();
}

bool RunNestedHostLoop(int milliseconds)
{
    EnsureQtApplication();
    struct Context {
        int ms;
        bool ranItsTime;
    } context{milliseconds, false};
    RunHostModal(
        [](void* c) {
            auto* call = static_cast<Context*>(c);
            QEventLoop loop;
            QTimer::singleShot(call->ms, &loop, [&loop, call] {
                call->ranItsTime = true;
                loop.quit();
            });
            sNestedLoops.push_back(&loop);
            loop.exec();
            sNestedLoops.erase(std::find(sNestedLoops.begin(), sNestedLoops.end(), &loop));
        },
        &context);
    return context.ranItsTime;
}

bool IsHostDialogRunning()
{
    return sHostModalDepth > 0;
}

void CancelHostDialogs()
{
    if (sHostModalDepth == 0 || QCoreApplication::instance() == nullptr || !IsMainThread())
        return;
    // Each dialog ends as its Cancel button (or Escape) ends it; its own loop returns once the
    // message being handled is done.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog != nullptr && dialog->isVisible() && dialog->isModal())
                dialog->reject();
        }
    }
    for (QEventLoop* loop : sNestedLoops)
        loop->quit();
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    sMessageBoxHook.store(hook);
}

} // namespace win32

using namespace win32;

// ---------------------------------------------------------------------------------------------
// Cursors

namespace {
struct CursorObject {
    uintptr_t id;
    QImage image;  // set for cursors made from an image
    int hotX = 0;
    int hotY = 0;
};

CursorObject* StockCursor(uintptr_t id)
{
    static std::map<uintptr_t, CursorObject> cursors;
    auto it = cursors.find(id);
    if (it == cursors.end())
        it = cursors.emplace(id, CursorObject{id, QImage(), 0, 0}).first;
    return &it->second;
}

HCURSOR sCurrentCursor = nullptr;

Qt::CursorShape ShapeFor(uintptr_t id)
{
    switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    if (name == nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    if (instance != nullptr) // the program's own cursors, through its image provider
        return reinterpret_cast<HCURSOR>(LoadImageA(instance, name, IMAGE_CURSOR, 0, 0, 0));
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (id < 32512 || id > 32650)
        return nullptr;
    return reinterpret_cast<HCURSOR>(StockCursor(id));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = sCurrentCursor;
    sCurrentCursor = cursor;
    if (QCoreApplication::instance() != nullptr && old != cursor) {
        uintptr_t id = cursor ? reinterpret_cast<CursorObject*>(cursor)->id : 0;
        for (Window* t : TopLevelWindows())
            if (t->host != nullptr) {
                if (cursor == nullptr)
                    t->host->setCursor(QCursor(Qt::BlankCursor));
                else if (!reinterpret_cast<CursorObject*>(cursor)->image.isNull()) {
                    auto* made = reinterpret_cast<CursorObject*>(cursor);
                    t->host->setCursor(QCursor(QPixmap::fromImage(made->image), made->hotX, made->hotY));
                } else
                    t->host->setCursor(QCursor(ShapeFor(id)));
            }
    }
    return old;
}

HCURSOR win32::CreateImageCursor(int width, int height, const uint32_t* argbPixels, int hotX,
                                 int hotY)
{
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || argbPixels == nullptr)
        return nullptr;
    auto* cursor = new CursorObject{0, QImage(width, height, QImage::Format_ARGB32), hotX, hotY};
    for (int y = 0; y < height; ++y)
        std::memcpy(cursor->image.scanLine(y), argbPixels + size_t(y) * size_t(width),
                    size_t(width) * 4);
    return reinterpret_cast<HCURSOR>(cursor);
}

BOOL DestroyCursor(HCURSOR cursor)
{
    auto* object = reinterpret_cast<CursorObject*>(cursor);
    if (object == nullptr || object->image.isNull())
        return FALSE; // stock cursors are shared and stay
    if (sCurrentCursor == cursor)
        SetCursor(nullptr);
    delete object;
    return TRUE;
}

HCURSOR GetCursor()
{
    return sCurrentCursor;
}

BOOL GetCursorPos(POINT* outPoint)
{
    if (outPoint == nullptr)
        return FALSE;
    if (QCoreApplication::instance() != nullptr && !IsHeadless() && IsMainThread()) {
        QPoint p = QCursor::pos();
        *outPoint = POINT{p.x(), p.y()};
        return TRUE;
    }
    *outPoint = sCursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    sCursorPos = POINT{x, y};
    if (QCoreApplication::instance() != nullptr && !IsHeadless())
        QCursor::setPos(x, y);
    return TRUE;
}

int ShowCursor(BOOL show)
{
    sCursorShowCount += show ? 1 : -1;
    return sCursorShowCount;
}

UINT GetDoubleClickTime()
{
    return 500;
}

// ---------------------------------------------------------------------------------------------
// System metrics (the classic look's sizes; the screen from the host or the headless setting)

int GetSystemMetrics(int index)
{
    RECT screen = ScreenRect();
    int cx = screen.right - screen.left, cy = screen.bottom - screen.top;
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXIMIZED:
        return cx + (index == SM_CXMAXIMIZED ? 8 : 0);
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED:
        return cy + (index == SM_CYMAXIMIZED ? 8 : 0);
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN: {
        // The client area of a maximised window: the work area (without panels) below a caption.
        RECT work = WorkArea();
        return index == SM_CXFULLSCREEN ? work.right - work.left : work.bottom - work.top - 19;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 19;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_SWAPBUTTON:
        return 0; // the X server already maps a left-handed mouse
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Message boxes

namespace {

int DefaultAnswer(UINT type)
{
    int buttons[3] = {IDOK, 0, 0};
    switch (type & 0xF) {
    case MB_OKCANCEL: buttons[0] = IDOK, buttons[1] = IDCANCEL; break;
    case MB_ABORTRETRYIGNORE: buttons[0] = IDABORT, buttons[1] = IDRETRY, buttons[2] = IDIGNORE; break;
    case MB_YESNOCANCEL: buttons[0] = IDYES, buttons[1] = IDNO, buttons[2] = IDCANCEL; break;
    case MB_YESNO: buttons[0] = IDYES, buttons[1] = IDNO; break;
    case MB_RETRYCANCEL: buttons[0] = IDRETRY, buttons[1] = IDCANCEL; break;
    default: break;
    }
    int which = (type & MB_DEFBUTTON3) == MB_DEFBUTTON3 ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    return buttons[which] != 0 ? buttons[which] : buttons[0];
}

struct BoxCall {
    QString text, caption;
    UINT type;
    int answer;
};

void RunBox(void* context)
{
    auto* call = static_cast<BoxCall*>(context);
    QMessageBox box;
    box.setText(call->text);
    box.setWindowTitle(call->caption);
    switch (call->type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    std::map<QAbstractButton*, int> answers;
    auto add = [&](QMessageBox::StandardButton b, int id) { answers[box.addButton(b)] = id; };
    switch (call->type & 0xF) {
    case MB_OKCANCEL: add(QMessageBox::Ok, IDOK), add(QMessageBox::Cancel, IDCANCEL); break;
    case MB_ABORTRETRYIGNORE: add(QMessageBox::Abort, IDABORT), add(QMessageBox::Retry, IDRETRY), add(QMessageBox::Ignore, IDIGNORE); break;
    case MB_YESNOCANCEL: add(QMessageBox::Yes, IDYES), add(QMessageBox::No, IDNO), add(QMessageBox::Cancel, IDCANCEL); break;
    case MB_YESNO: add(QMessageBox::Yes, IDYES), add(QMessageBox::No, IDNO); break;
    case MB_RETRYCANCEL: add(QMessageBox::Retry, IDRETRY), add(QMessageBox::Cancel, IDCANCEL); break;
    default: add(QMessageBox::Ok, IDOK); break;
    }
    for (auto& [button, id] : answers)
        if (id == call->answer)
            box.setDefaultButton(static_cast<QPushButton*>(button));
    box.exec();
    auto it = answers.find(box.clickedButton());
    if (it != answers.end())
        call->answer = it->second;
    else if ((call->type & 0xF) != MB_YESNO && (call->type & 0xF) != MB_ABORTRETRYIGNORE)
        call->answer = (call->type & 0xF) == MB_OK ? IDOK : IDCANCEL; // closed with Escape
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    std::string body = text ? text : "";
    std::string title = caption ? caption : "Error";
    std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
    std::fflush(stderr);
    if (MessageBoxHook hook = sMessageBoxHook.load())
        return hook(body.c_str(), title.c_str(), type);
    int answer = DefaultAnswer(type);
    EnsureQtApplication();
    if (IsHeadless() || !IsMainThread())
        return answer;
    // The owner (and every other program window when task-modal) is disabled while the box is up.
    HWND disabled = (owner != nullptr && IsWindowEnabled(owner)) ? owner : nullptr;
    if (disabled != nullptr)
        EnableWindow(disabled, FALSE);
    BoxCall call{QStringFromAnsi(body), QStringFromAnsi(title), type, answer};
    RunHostModal(RunBox, &call);
    if (disabled != nullptr && IsWindow(disabled)) {
        EnableWindow(disabled, TRUE);
        SetActiveWindow(disabled);
    }
    return call.answer;
}

BOOL MessageBeep(UINT)
{
    win32::CountBeep();
    return TRUE;
}

// ---- Synthesised input ----

namespace {

int ScreenExtent(bool vertical)
{
    RECT s = ScreenRect();
    return std::max<int>(1, vertical ? s.bottom - s.top : s.right - s.left);
}

// The shown top level whose client area holds a screen point, front to back.
Window* TopLevelAt(POINT screen)
{
    for (Window* t : TopLevelWindows()) {
        if (!IsShownOnScreen(t))
            continue;
        POINT origin = ClientOriginOnScreen(t);
        const int strip = MenuStripHeight(t); // the surface shows the menu bar's strip too
        if (screen.x >= origin.x && screen.x < origin.x + t->ClientWidth() && screen.y >= origin.y - strip &&
            screen.y < origin.y + t->ClientHeight())
            return t;
    }
    return nullptr;
}

} // namespace

UINT SendInput(UINT count, const INPUT* inputs, int size)
{
    if (inputs == nullptr || size != int(sizeof(INPUT)))
        return 0;
    UINT taken = 0;
    for (UINT i = 0; i < count; ++i) {
        const INPUT& in = inputs[i];
        if (in.type == INPUT_MOUSE) {
            const MOUSEINPUT& mi = in.mi;
            if (mi.dwFlags & MOUSEEVENTF_MOVE) {
                POINT screen = sCursorPos;
                if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
                    RECT s = ScreenRect();
                    screen.x = s.left + LONG(int64_t(std::clamp<LONG>(mi.dx, 0, 65535)) * ScreenExtent(false) / 65536);
                    screen.y = s.top + LONG(int64_t(std::clamp<LONG>(mi.dy, 0, 65535)) * ScreenExtent(true) / 65536);
                } else {
                    screen.x += mi.dx;
                    screen.y += mi.dy;
                }
                RouteMouseMove(GetCapture() != nullptr ? nullptr : TopLevelAt(screen), screen);
            }
            static constexpr struct { DWORD flag; int vk; bool press; } kButtons[] = {
                {MOUSEEVENTF_LEFTDOWN, VK_LBUTTON, true},   {MOUSEEVENTF_LEFTUP, VK_LBUTTON, false},
                {MOUSEEVENTF_RIGHTDOWN, VK_RBUTTON, true},  {MOUSEEVENTF_RIGHTUP, VK_RBUTTON, false},
                {MOUSEEVENTF_MIDDLEDOWN, VK_MBUTTON, true}, {MOUSEEVENTF_MIDDLEUP, VK_MBUTTON, false},
            };
            for (const auto& b : kButtons)
                if (mi.dwFlags & b.flag)
                    RouteMouseButton(TopLevelAt(sCursorPos), nullptr, b.vk, b.press, sCursorPos);
            if (mi.dwFlags & MOUSEEVENTF_WHEEL)
                RouteWheel(TopLevelAt(sCursorPos), sCursorPos, int(int32_t(mi.mouseData)));
        } else if (in.type == INPUT_KEYBOARD) {
            const KEYBDINPUT& ki = in.ki;
            const bool press = (ki.dwFlags & KEYEVENTF_KEYUP) == 0;
            if (ki.dwFlags & KEYEVENTF_UNICODE)
                RouteKey(VK_PACKET, press, false, 0, press ? AnsiFromChar(char32_t(ki.wScan)) : -1);
            else if (ki.wVk != 0)
                RouteKey(int(ki.wVk), press, false, DWORD(ki.wScan & 0xFF), press ? TypedCharacterForKey(int(ki.wVk)) : -1);
        } else {
            break;
        }
        ++taken;
    }
    return taken;
}

LONG win32::AbsoluteInputCoordinate(int pixel, bool vertical)
{
    RECT s = ScreenRect();
    const int64_t extent = ScreenExtent(vertical);
    const int64_t offset = pixel - (vertical ? s.top : s.left);
    return LONG(std::clamp<int64_t>((offset * 65536 + extent - 1) / extent, 0, 65535));
}

INPUT win32::MouseInputAt(int x, int y, DWORD buttonFlags)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = AbsoluteInputCoordinate(x, false);
    in.mi.dy = AbsoluteInputCoordinate(y, true);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
    return in;
}

INPUT win32::WheelInput(int delta)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.mouseData = DWORD(delta);
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    return in;
}

INPUT win32::KeyInput(int virtualKey, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = WORD(virtualKey);
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

INPUT win32::CharacterInput(char16_t character, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wScan = WORD(character);
    in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return in;
}
