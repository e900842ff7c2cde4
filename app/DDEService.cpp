// The DDE open and print service.

#include "app/DDEService.h"

#include "app/TXApplication.h"
#include "framework/shell/LPeriodical.h"
#include "framework/shell/ShellGlobals.h"
#include "platform/quicktime/Files.h"
#include "platform/win32/WinProcess.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

TXApplication* gDDEApplication = nullptr;
DWORD gDDEInstance = 0;
HSZ gDDEServiceName = nullptr;
HSZ gDDETopicName = nullptr;

namespace {

constexpr UINT kServiceEntry = 9;
constexpr UINT kTopicEntry = 10;
constexpr UINT kOpenEntry = 11;
constexpr UINT kPrintEntry = 12;
constexpr UINT kEndEntry = 13;
constexpr size_t kCommandBytesRead = 1024; // all the per-user channel carries of a command
constexpr size_t kMaxPending = 16;

struct SPendingCommand {
    bool print;
    FSSpec file;
};
std::deque<SPendingCommand> sPending;
bool sServiceEnded = false;

std::string ProgramString(UINT entry)
{
    char text[256] = {};
    LoadStringA(ProgramInstance, entry, text, sizeof text);
    return text;
}

HDDEDATA Answer(uintptr_t value)
{
    return reinterpret_cast<HDDEDATA>(value);
}

// Runs the commands from the event loop, after their answer went out.
class TDDECommandRunner : public LPeriodical {
public:
    void SpendTime(const FrameworkEvent&) override { RunPendingDDECommands(); }
};
TDDECommandRunner* sRunner = nullptr;

void WakeRunner()
{
    if (sRunner == nullptr) {
        sRunner = new TDDECommandRunner();
        sRunner->AddToIdlers();
    }
}

// The callback's check of an execute: the command word, the closing pair and an absolute path
// that names an existing file. False for anything else.
bool ParseCommand(HDDEDATA data, SPendingCommand& outCommand)
{
    char buffer[kCommandBytesRead + 1] = {};
    const DWORD read = DdeGetData(data, buffer, DWORD(kCommandBytesRead), 0);
    std::string text(buffer, std::min<size_t>(read, kCommandBytesRead));
    text = text.substr(0, text.find('\0'));
    const std::string end = ProgramString(kEndEntry);
    const size_t closing = text.rfind(end);
    if (end.empty() || closing == std::string::npos)
        return false;
    text.erase(closing, end.size());
    const std::string open = ProgramString(kOpenEntry);
    const std::string print = ProgramString(kPrintEntry);
    size_t at = text.find(open);
    if (at != std::string::npos) {
        text.erase(at, open.size());
        outCommand.print = false;
    } else if ((at = text.find(print)) != std::string::npos) {
        text.erase(at, print.size());
        outCommand.print = true;
    } else {
        return false;
    }
    // A path from another process is taken only as an absolute one.
    if (text.empty() || text[0] != '/')
        return false;
    return NativePathNameToFSSpec(text.c_str(), &outCommand.file, false) == 0;
}

} // namespace

void RegisterDDEService(TXApplication* application)
{
    if (gDDEApplication != nullptr)
        return;
    gDDEApplication = application;
    DWORD instance = 0;
    if (DdeInitializeA(&instance, DDECallback,
                       APPCLASS_STANDARD | CBF_FAIL_SELFCONNECTIONS | CBF_FAIL_POKES | CBF_FAIL_REQUESTS |
                           CBF_SKIP_ALLNOTIFICATIONS,
                       0) != DMLERR_NO_ERROR)
        instance = 0;
    gDDEInstance = instance;
    if (gDDEInstance == 0)
        return;
    gDDEServiceName = DdeCreateStringHandleA(gDDEInstance, ProgramString(kServiceEntry).c_str(), 0);
    gDDETopicName = DdeCreateStringHandleA(gDDEInstance, ProgramString(kTopicEntry).c_str(), 0);
    DdeNameService(gDDEInstance, gDDEServiceName, nullptr, DNS_REGISTER);
}

void EndDDEService(TXApplication* application)
{
    if (application != gDDEApplication || gDDEInstance == 0 || sServiceEnded)
        return;
    sServiceEnded = true;
    DdeNameService(gDDEInstance, nullptr, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(gDDEInstance, gDDEServiceName);
    DdeFreeStringHandle(gDDEInstance, gDDETopicName);
    gDDEServiceName = nullptr;
    gDDETopicName = nullptr;
    DdeUninitialize(gDDEInstance);
    sPending.clear();
    delete sRunner;
    sRunner = nullptr;
}

HDDEDATA DDECallback(UINT type, UINT, HCONV, HSZ topic, HSZ service, HDDEDATA data, uintptr_t, uintptr_t)
{
    if (gDDEInstance == 0 || sServiceEnded)
        return Answer(0);
    if (type == XTYP_CONNECT)
        return Answer(DdeCmpStringHandles(service, gDDEServiceName) == 0 &&
                      DdeCmpStringHandles(topic, gDDETopicName) == 0 ? 1 : 0);
    if (type != XTYP_EXECUTE)
        return Answer(0);
    if (DdeCmpStringHandles(topic, gDDETopicName) != 0)
        return Answer(0);
    // A quitting program takes no more documents.
    if (gDDEApplication != nullptr && gDDEApplication->GetState() == LApplication::kQuitting)
        return Answer(0);
    SPendingCommand command{};
    if (!ParseCommand(data, command))
        return Answer(0);
    const bool running = gDDEApplication != nullptr && gDDEApplication->GetState() == LApplication::kRunning;
    if (!running && sPending.size() >= kMaxPending)
        return Answer(0);
    sPending.push_back(command);
    WakeRunner();
    return Answer(DDE_FACK);
}

void RunPendingDDECommands()
{
    if (sServiceEnded || gDDEApplication == nullptr || gDDEApplication->GetState() != LApplication::kRunning)
        return;
    while (!sPending.empty()) {
        const SPendingCommand command = sPending.front();
        sPending.pop_front();
        if (command.print)
            gDDEApplication->PrintDocument(command.file);
        else
            gDDEApplication->OpenDocumentFile(command.file);
    }
}

void ResetDDEServiceForTesting()
{
    gDDEApplication = nullptr;
    gDDEInstance = 0;
    gDDEServiceName = nullptr;
    gDDETopicName = nullptr;
    sServiceEnded = false;
    sPending.clear();
    delete sRunner;
    sRunner = nullptr;
}

int CountPendingDDECommands()
{
    return int(sPending.size());
}

bool SendDDEPrintRequest(const char* absolutePath)
{
    DWORD instance = 0;
    bool done = false;
    if (DdeInitializeA(&instance, nullptr, APPCMD_CLIENTONLY, 0) == DMLERR_NO_ERROR) {
        HSZ service = DdeCreateStringHandleA(instance, ProgramString(kServiceEntry).c_str(), 0);
        HSZ topic = DdeCreateStringHandleA(instance, ProgramString(kTopicEntry).c_str(), 0);
        if (HCONV conversation = DdeConnect(instance, service, topic, nullptr)) {
            const std::string command = ProgramString(kPrintEntry) + absolutePath + ProgramString(kEndEntry);
            DWORD result = 0;
            done = DdeClientTransaction(command.c_str(), DWORD(command.size() + 1), conversation, nullptr, 0,
                                        XTYP_EXECUTE, 10000, &result) != nullptr;
            DdeDisconnect(conversation);
        }
        DdeFreeStringHandle(instance, service);
        DdeFreeStringHandle(instance, topic);
        DdeUninitialize(instance);
    }
    if (!done)
        std::fprintf(stderr, "Nocturo: the running copy did not take the print request for %s\n", absolutePath);
    return done;
}
