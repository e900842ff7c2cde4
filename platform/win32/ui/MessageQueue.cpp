// The main thread's message queue: posted messages (from any thread), input from the host,
// WM_PAINT for invalid windows and WM_TIMER for due timers, in Win32's order of retrieval.

#include "platform/win32/WinProcess.h"
#include "platform/win32/kernel/KeyStates.h"
#include "platform/win32/ui/QtHost.h"
#include "platform/win32/ui/WindowImpl.h"

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <map>
#include <mutex>
#include <string>

namespace win32 {
namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kMinimumTimerMs = 10;
constexpr DWORD kErrorInvalidThreadId = 1444;
constexpr DWORD kErrorInvalidWindowHandle = 1400;

std::mutex sQueueLock;
std::deque<MSG> sPosted;

struct SentCall {
    MSG msg;
    std::promise<LRESULT> answer;
};
std::deque<std::shared_ptr<SentCall>> sSent; // from other threads, under sQueueLock
bool sQuitPosted = false;
int sQuitCode = 0;

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT intervalMs;
    TIMERPROC proc;
    Clock::time_point due;
    uint64_t order; // creation order breaks ties between equal due times
};
std::vector<Timer> sTimers;
uint64_t sTimerOrder = 0;
UINT_PTR sNextThreadTimerId = 1;

MSG sCurrent{};

std::mutex sRegisteredLock;
std::map<std::string, UINT> sRegistered; // upper-case name -> number
std::map<UINT, std::string> sRegisteredNames;

const Clock::time_point kStart = Clock::now();

std::string UpperAscii(const char* s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return out;
}

bool InFilter(UINT message, UINT filterMin, UINT filterMax)
{
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message >= filterMin && message <= filterMax;
}

bool MatchesWindow(HWND messageWindow, HWND filter)
{
    if (filter == nullptr)
        return true;
    if (filter == reinterpret_cast<HWND>(intptr_t(-1)))
        return messageWindow == nullptr;
    return messageWindow == filter || IsChild(filter, messageWindow);
}

POINT CursorForMessage()
{
    POINT p{};
    GetCursorPos(&p);
    return p;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = CurrentTimeMs();
    return m;
}

void Enqueue(const MSG& m, bool atFront = false)
{
    {
        std::lock_guard<std::mutex> guard(sQueueLock);
        if (atFront)
            sPosted.push_front(m);
        else
            sPosted.push_back(m);
    }
    WakeMainThread();
}

// Gives a key message the window that has the focus now; without one, a system key goes to the
// active window, and a key that finds neither stays with the window it was posted to.
void FollowFocus(MSG& key)
{
    HWND target = GetFocus();
    if (target == nullptr && (key.message == WM_SYSKEYDOWN || key.message == WM_SYSKEYUP))
        target = GetActiveWindow();
    if (target != nullptr)
        key.hwnd = target;
}

bool TakePosted(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    std::lock_guard<std::mutex> guard(sQueueLock);
    for (auto it = sPosted.begin(); it != sPosted.end(); ++it) {
        if ((it->lPrivate & kKeyToFocusWhenTaken) != 0)
            FollowFocus(*it);
        if (!InFilter(it->message, filterMin, filterMax) || !MatchesWindow(it->hwnd, filter))
            continue;
        if (it->hwnd != nullptr && !IsWindow(it->hwnd)) {
            continue; // for a window that has gone meanwhile; dropped below
        }
        *out = *it;
        if (remove)
            sPosted.erase(it);
        return true;
    }
    // Messages for windows that are gone are dropped.
    sPosted.erase(std::remove_if(sPosted.begin(), sPosted.end(), [](const MSG& m) { return m.hwnd != nullptr && !IsWindow(m.hwnd); }),
                  sPosted.end());
    if (sQuitPosted && InFilter(WM_QUIT, filterMin, filterMax)) {
        *out = MakeMessage(nullptr, WM_QUIT, WPARAM(sQuitCode), 0);
        if (remove)
            sQuitPosted = false;
        return true;
    }
    return false;
}

bool TakeTimer(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    if (!InFilter(WM_TIMER, filterMin, filterMax))
        return false;
    auto now = Clock::now();
    Timer* best = nullptr;
    for (Timer& t : sTimers) {
        if (t.due > now || !MatchesWindow(t.hwnd, filter))
            continue;
        if (best == nullptr || t.due < best->due || (t.due == best->due && t.order < best->order))
            best = &t;
    }
    if (best == nullptr)
        return false;
    *out = MakeMessage(best->hwnd, WM_TIMER, WPARAM(best->id), reinterpret_cast<LPARAM>(best->proc));
    if (remove)
        best->due = now + std::chrono::milliseconds(best->intervalMs);
    return true;
}

bool TakePaint(MSG* out, HWND filter, UINT filterMin, UINT filterMax)
{
    if (!InFilter(WM_PAINT, filterMin, filterMax))
        return false;
    bool threadOnly = filter == reinterpret_cast<HWND>(intptr_t(-1));
    Window* w = threadOnly ? nullptr : NextWindowNeedingPaint(filter);
    if (w == nullptr)
        return false;
    *out = MakeMessage(w->handle, WM_PAINT, 0, 0);
    return true;
}

// Messages sent from other threads are handled first, whatever the filter, as Win32 does.
void RunSentMessages()
{
    for (;;) {
        std::shared_ptr<SentCall> call;
        {
            std::lock_guard<std::mutex> guard(sQueueLock);
            if (sSent.empty())
                return;
            call = sSent.front();
            sSent.pop_front();
        }
        try {
            call->answer.set_value(SendMessageA(call->msg.hwnd, call->msg.message, call->msg.wParam, call->msg.lParam));
        } catch (...) {
            call->answer.set_value(0);
        }
    }
}

// One retrieval in Win32's order: posted messages and input, then paint, then timers.
bool TakeMessage(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove, bool pumpHost)
{
    if (pumpHost)
        PumpHostEvents(false, 0);
    RunSentMessages();
    if (CallDepth() == 0)
        FreeDestroyedWindows();
    WatchInstanceChannel();
    bool found = TakePosted(out, filter, filterMin, filterMax, remove) || TakePaint(out, filter, filterMin, filterMax) ||
                 TakeTimer(out, filter, filterMin, filterMax, remove);
    if (found) {
        bool input = (out->message >= WM_MOUSEFIRST && out->message <= WM_MOUSELAST) ||
                     (out->message >= WM_KEYFIRST && out->message <= WM_KEYLAST);
        if (!input || (out->pt.x == 0 && out->pt.y == 0))
            out->pt = CursorForMessage(); // input keeps where it happened
        if (remove) {
            sCurrent = *out;
            if (input)
                TakeModifierStamp(out->lPrivate); // GetKeyState now answers as of this message
        }
    }
    return found;
}

int MillisecondsToNextTimer()
{
    if (sTimers.empty())
        return -1;
    auto next = std::min_element(sTimers.begin(), sTimers.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; })->due;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    return int(std::clamp<long long>(ms + 1, 0, 1 << 30));
}

// Typed character of a key press for the US layout, from the key and the held modifiers.
int CharacterForKey(int vk)
{
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (control && !alt)
            return vk - 'A' + 1;
        return (shift != caps) ? vk : vk + 32;
    }
    if (control && !alt)
        return vk == VK_RETURN ? 10 : (vk == VK_BACK ? 0x7F : (vk == VK_ESCAPE ? 0x1B : -1));
    if (vk >= '0' && vk <= '9')
        return shift ? ")!@#$%^&*("[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return -1;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

LRESULT SendFromOtherThread(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto call = std::make_shared<SentCall>();
    call->msg = MakeMessage(hwnd, message, wParam, lParam);
    std::future<LRESULT> answer = call->answer.get_future();
    {
        std::lock_guard<std::mutex> guard(sQueueLock);
        sSent.push_back(call);
    }
    WakeMainThread();
    return answer.get();
}

DWORD CurrentTimeMs()
{
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - kStart).count());
}

void PurgeMessagesFor(HWND hwnd)
{
    std::lock_guard<std::mutex> guard(sQueueLock);
    sPosted.erase(std::remove_if(sPosted.begin(), sPosted.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }), sPosted.end());
}

void KillTimersFor(HWND hwnd)
{
    sTimers.erase(std::remove_if(sTimers.begin(), sTimers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }), sTimers.end());
}

// Input joins the posted messages in arrival order; a mouse move replaces a move to the same
// window still waiting at the end of the queue, as the system keeps only the latest position.
// Key and mouse messages carry the modifiers held when they happened.
void PostInputMessage(const MSG& posted)
{
    MSG msg = posted;
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
        msg.lPrivate = (msg.lPrivate & (0xFFFF | kKeyToFocusWhenTaken)) | ModifierStamp();
    if (msg.message == WM_MOUSEMOVE) {
        std::lock_guard<std::mutex> guard(sQueueLock);
        if (!sPosted.empty() && sPosted.back().message == WM_MOUSEMOVE && sPosted.back().hwnd == msg.hwnd) {
            sPosted.back() = msg;
            return;
        }
    }
    Enqueue(msg);
}

// Dispatches what is waiting while a host dialog runs its own loop (timers keep running in
// modal loops, as on Win32).
void DispatchPendingInNestedLoop()
{
    MSG m;
    int budget = 256; // a queue that refills itself must not keep the host loop from its own events
    while (budget-- > 0 && TakeMessage(&m, nullptr, 0, 0, true, false)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(int(m.wParam)); // for the program's own loop
            break;
        }
        // Nothing may unwind through the host's own loop: a failure ends this message only.
        try {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        } catch (...) {
            std::fprintf(stderr, "nocturo: a message handler failed inside a dialog's loop (message 0x%04X)\n", m.message);
        }
    }
}

int NextTimerWaitMs()
{
    return MillisecondsToNextTimer();
}

int TypedCharacterForKey(int vk)
{
    return CharacterForKey(vk);
}

std::string RegisteredMessageName(UINT message)
{
    std::lock_guard<std::mutex> guard(sRegisteredLock);
    auto it = sRegisteredNames.find(message);
    return it == sRegisteredNames.end() ? std::string() : it->second;
}

} // namespace win32

using namespace win32;

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == nullptr) {
        Enqueue(MakeMessage(nullptr, message, wParam, lParam));
        return TRUE;
    }
    if (IsRemoteWindow(hwnd))
        return PostToRemoteWindow(hwnd, message, wParam);
    if (IsMainThread()) {
        if (hwnd == HWND_BROADCAST) {
            for (Window* t : TopLevelWindows())
                Enqueue(MakeMessage(t->handle, message, wParam, lParam));
            return TRUE;
        }
        if (!IsWindow(hwnd)) {
            SetLastError(kErrorInvalidWindowHandle);
            return FALSE;
        }
    }
    // From another thread the window is checked when the message is taken.
    Enqueue(MakeMessage(hwnd, message, wParam, lParam));
    return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (threadId != 0 && threadId != MainThreadId()) {
        SetLastError(kErrorInvalidThreadId);
        return FALSE;
    }
    Enqueue(MakeMessage(nullptr, message, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    {
        std::lock_guard<std::mutex> guard(sQueueLock);
        sQuitPosted = true;
        sQuitCode = exitCode;
    }
    WakeMainThread();
}

BOOL GetMessageA(MSG* outMsg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (outMsg == nullptr)
        return -1;
    if (!IsMainThread()) {
        SetLastError(kErrorInvalidThreadId); // only the main thread has a queue
        return -1;
    }
    EnsureQtApplication();
    for (;;) {
        if (TakeMessage(outMsg, hwnd, filterMin, filterMax, true, true))
            return outMsg->message == WM_QUIT ? FALSE : TRUE;
        PumpHostEvents(true, MillisecondsToNextTimer());
    }
}

BOOL PeekMessageA(MSG* outMsg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (outMsg == nullptr || !IsMainThread())
        return FALSE;
    EnsureQtApplication();
    return TakeMessage(outMsg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, true) ? TRUE : FALSE;
}

BOOL WaitMessage()
{
    if (!IsMainThread())
        return FALSE;
    EnsureQtApplication();
    MSG m;
    while (!TakeMessage(&m, nullptr, 0, 0, false, true))
        PumpHostEvents(true, MillisecondsToNextTimer());
    return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD)
{
    if (count != 0 || !IsMainThread())
        return WAIT_FAILED;
    EnsureQtApplication();
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds == INFINITE_WAIT ? 0 : milliseconds);
    MSG m;
    while (true) {
        if (TakeMessage(&m, nullptr, 0, 0, false, true))
            return WAIT_OBJECT_0 + count;
        int wait = MillisecondsToNextTimer();
        if (milliseconds != INFINITE_WAIT) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return WAIT_TIMEOUT;
            wait = wait < 0 ? int(left) : std::min(wait, int(left));
        }
        PumpHostEvents(true, wait);
    }
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (msg == nullptr)
        return 0;
    CallDepthGuard depth;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, UINT_PTR(msg->wParam), msg->time);
        return 0;
    }
    if (msg->hwnd == nullptr)
        return 0;
    Window* w = WindowFromHandle(msg->hwnd);
    if (w == nullptr || w->proc == nullptr)
        return 0;
    if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST)
        WatchMouseForTooltips(msg->hwnd, msg->message, msg->lParam);
    return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    const DWORD typed = msg->lPrivate & 0xFFFF;
    int ch = typed != 0 ? int(typed) - 1 : CharacterForKey(int(msg->wParam));
    if (ch < 0)
        return FALSE;
    MSG c = *msg;
    c.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    c.wParam = WPARAM(uint8_t(ch));
    c.lPrivate = msg->lPrivate & ~DWORD(0xFFFF | kKeyToFocusWhenTaken); // the character keeps its key's modifiers
    Enqueue(c, true);
    return TRUE;
}

DWORD GetMessageTime()
{
    return sCurrent.time;
}

DWORD GetMessagePos()
{
    return DWORD(MAKELPARAM(WORD(sCurrent.pt.x), WORD(sCurrent.pt.y)));
}

BOOL InSendMessage()
{
    return FALSE;
}

UINT RegisterWindowMessageA(LPCSTR name)
{
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> guard(sRegisteredLock);
    std::string key = UpperAscii(name);
    auto it = sRegistered.find(key);
    if (it != sRegistered.end())
        return it->second;
    UINT number = UINT(0xC000 + sRegistered.size());
    if (number > 0xFFFF) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    sRegistered[key] = number;
    sRegisteredNames[number] = name;
    return number;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    if (!IsMainThread()) {
        SetLastError(kErrorInvalidThreadId); // timers belong to the main thread's queue
        return 0;
    }
    if (hwnd != nullptr && !IsWindow(hwnd)) {
        SetLastError(kErrorInvalidWindowHandle);
        return 0;
    }
    EnsureQtApplication();
    UINT interval = std::max(elapseMs, kMinimumTimerMs);
    auto due = Clock::now() + std::chrono::milliseconds(interval);
    if (hwnd == nullptr) {
        auto existing = std::find_if(sTimers.begin(), sTimers.end(), [&](const Timer& t) { return t.hwnd == nullptr && t.id == id; });
        if (id != 0 && existing != sTimers.end()) {
            existing->intervalMs = interval;
            existing->proc = proc;
            existing->due = due;
            WakeMainThread();
            return id;
        }
        do {
            id = sNextThreadTimerId++;
        } while (id == 0 || std::any_of(sTimers.begin(), sTimers.end(), [&](const Timer& t) { return t.hwnd == nullptr && t.id == id; }));
    } else {
        KillTimer(hwnd, id);
    }
    sTimers.push_back(Timer{hwnd, id, interval, proc, due, sTimerOrder++});
    WakeMainThread();
    return hwnd == nullptr ? id : (id != 0 ? id : 1);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    if (!IsMainThread())
        return FALSE;
    auto it = std::find_if(sTimers.begin(), sTimers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == sTimers.end())
        return FALSE;
    sTimers.erase(it);
    return TRUE;
}
