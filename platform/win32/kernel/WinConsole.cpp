// Console control events over POSIX signals: the signals are blocked in the registering thread
// (and so in the threads it starts later) and a watcher thread takes them with sigwait, then
// calls the handlers in the order Win32 does.

#include "platform/win32/WinConsole.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace {

std::mutex sHandlerLock;
std::vector<PHANDLER_ROUTINE> sHandlers;
bool sWatching = false;

sigset_t WatchedSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGTERM);
    return set;
}

DWORD EventForSignal(int signalNumber)
{
    switch (signalNumber) {
    case SIGINT: return CTRL_C_EVENT;
    case SIGHUP: return CTRL_CLOSE_EVENT;
    default: return CTRL_SHUTDOWN_EVENT;
    }
}

void EndAsTheSignalSays(int signalNumber)
{
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    kill(getpid(), signalNumber);
    _exit(128 + signalNumber);
}

void Watch()
{
    const sigset_t set = WatchedSignals();
    for (;;) {
        int signalNumber = 0;
        if (sigwait(&set, &signalNumber) != 0)
            continue;
        std::vector<PHANDLER_ROUTINE> handlers;
        {
            std::lock_guard<std::mutex> guard(sHandlerLock);
            handlers = sHandlers;
        }
        bool handled = false;
        for (auto it = handlers.rbegin(); it != handlers.rend() && !handled; ++it)
            handled = (*it)(EventForSignal(signalNumber)) != FALSE;
        if (!handled)
            EndAsTheSignalSays(signalNumber);
    }
}

} // namespace

BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add)
{
    if (handler == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> guard(sHandlerLock);
    if (!add) {
        auto it = std::find(sHandlers.rbegin(), sHandlers.rend(), handler);
        if (it == sHandlers.rend())
            return FALSE;
        sHandlers.erase(std::next(it).base());
        return TRUE;
    }
    sHandlers.push_back(handler);
    if (!sWatching) {
        sWatching = true;
        const sigset_t set = WatchedSignals();
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        std::thread(Watch).detach(); // inherits the blocked set and takes the signals itself
    }
    return TRUE;
}
