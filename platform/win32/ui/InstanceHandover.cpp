// The hand-over between copies of the program: FindWindowA answers a stand-in for a window of
// the copy that owns the per-user channel, and PostMessageA to that stand-in carries a
// registered message and, for a word parameter that is an atom, the atom's text. The owning copy
// serves requests from its event loop.

#include "platform/win32/WinDDE.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/kernel/InstanceChannel.h"
#include "platform/win32/ui/WindowImpl.h"

#include <QSocketNotifier>

#include <map>
#include <mutex>
#include <string>

namespace win32 {
namespace {

struct RemoteWindow {
    std::string className;
    std::string title;
};

std::mutex sRemoteLock;
std::map<uintptr_t, RemoteWindow> sRemotes;
uintptr_t sNextRemote = 0x7E000000;
QSocketNotifier* sNotifier = nullptr;

constexpr DWORD kErrorAccessDenied = 5;

HWND FindLocalTopLevel(const std::string& className, const std::string& title)
{
    for (Window* t : TopLevelWindows()) {
        char name[256];
        GetClassNameA(t->handle, name, sizeof name);
        std::string a = name, b = className;
        for (char& c : a)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : b)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (!className.empty() && a != b)
            continue;
        if (!title.empty() && t->text != title)
            continue;
        return t->handle;
    }
    return nullptr;
}

bool HandleRequest(const std::vector<std::string>& fields)
{
    if (fields[0] == "DDEC" || fields[0] == "DDEX")
        return ServeDdeRequest(fields[0].c_str(), fields[1].c_str(), fields[2].c_str(),
                               fields.size() > 3 ? fields[3].c_str() : "");
    HWND target = FindLocalTopLevel(fields[1], fields[2]);
    if (target == nullptr)
        return false;
    if (fields[0] == "FIND")
        return true;
    // POST: only a declared message, by its registered name; the text becomes an atom of this
    // process.
    if (!IsCrossingMessage(fields[3]))
        return false;
    UINT message = RegisterWindowMessageA(fields[3].c_str());
    if (message == 0)
        return false;
    ATOM atom = 0;
    if (!fields[4].empty()) {
        atom = GlobalAddAtomA(fields[4].c_str());
        if (atom == 0)
            return false;
    }
    if (!PostMessageA(target, message, WPARAM(atom), 0)) {
        if (atom != 0)
            GlobalDeleteAtom(atom);
        return false;
    }
    return true;
}

} // namespace

HWND FindRemoteWindow(LPCSTR className, LPCSTR windowName)
{
    std::string cls = className ? className : "";
    std::string title = windowName ? windowName : "";
    if (!SendInstanceRequest({"FIND", cls, title}))
        return nullptr;
    std::lock_guard<std::mutex> guard(sRemoteLock);
    for (auto& [handle, remote] : sRemotes)
        if (remote.className == cls && remote.title == title)
            return reinterpret_cast<HWND>(handle);
    uintptr_t handle = sNextRemote;
    sNextRemote += 2;
    sRemotes[handle] = RemoteWindow{cls, title};
    return reinterpret_cast<HWND>(handle);
}

bool IsRemoteWindow(HWND hwnd)
{
    std::lock_guard<std::mutex> guard(sRemoteLock);
    return sRemotes.count(reinterpret_cast<uintptr_t>(hwnd)) != 0;
}

BOOL PostToRemoteWindow(HWND hwnd, UINT message, WPARAM wParam)
{
    RemoteWindow remote;
    {
        std::lock_guard<std::mutex> guard(sRemoteLock);
        auto it = sRemotes.find(reinterpret_cast<uintptr_t>(hwnd));
        if (it == sRemotes.end())
            return FALSE;
        remote = it->second;
    }
    // Only registered messages cross, and only an atom's text with them.
    std::string name = RegisteredMessageName(message);
    if (name.empty()) {
        SetLastError(kErrorAccessDenied);
        return FALSE;
    }
    std::string text;
    if (wParam != 0) {
        char buffer[256];
        if (wParam > 0xFFFF || GlobalGetAtomNameA(ATOM(wParam), buffer, sizeof buffer) == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        text = buffer;
    }
    if (!SendInstanceRequest({"POST", remote.className, remote.title, name, text})) {
        SetLastError(kErrorAccessDenied);
        return FALSE;
    }
    // The receiver made its own atom; this copy's atom has been handed over.
    if (wParam != 0)
        GlobalDeleteAtom(ATOM(wParam));
    return TRUE;
}

void ServeInstanceChannel()
{
    std::vector<std::string> fields;
    int connection = -1;
    for (int i = 0; i < 16 && AcceptInstanceRequest(fields, connection); ++i)
        ReplyInstanceRequest(connection, HandleRequest(fields));
}

void WatchInstanceChannel()
{
    if (sNotifier != nullptr || !IsMainThread())
        return;
    int fd = InstanceChannelListenFd();
    if (fd < 0)
        return;
    sNotifier = new QSocketNotifier(fd, QSocketNotifier::Read); // lives with the channel
    QObject::connect(sNotifier, &QSocketNotifier::activated, [] { ServeInstanceChannel(); });
}

} // namespace win32
