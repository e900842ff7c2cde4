// The program's entry and the sending side of the single-instance hand-over.

#include "framework/shell/WinMain.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/shell/MediaLayerStart.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/windows/WindowManager.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinConsole.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The program's own string table: the texts shown before any resource file is open.
constexpr UINT kStringNoMediaLayer = 2;
constexpr UINT kStringNoResourceFile = 4;
constexpr UINT kStringResourceFileName = 6;
constexpr UINT kStringNoSockets = 15;
constexpr UINT kStringCommandLineTooLong = 16;
// The DDE service: its name and topic, and the start and end of its Open and Print commands.
constexpr UINT kStringDdeService = 9;
constexpr UINT kStringDdeTopic = 10;
constexpr UINT kStringDdeOpen = 11;
constexpr UINT kStringDdePrint = 12;
constexpr UINT kStringDdeEnd = 13;

constexpr int kStartFailed = 1;
constexpr int kHandedOver = 1;

constexpr double kRequiredQuickTimeVersion = 6.3;
constexpr int16_t kStartupAlertList = 10030;

bool sQuickTimeReady = false;
// The main window as the console-control thread sees it: set while the application runs.
std::atomic<HWND> sQuitRequestWindow{nullptr};

} // namespace

void RegisterProgramStrings()
{
    win32::RegisterProgramString(kStringNoMediaLayer,
                                 "Nocturo needs its media layer (version 6.0 or later), which could not "
                                 "be started. Please re-install Nocturo.");
    win32::RegisterProgramString(kStringNoResourceFile,
                                 "Unable to locate Win32data.qtr file. Please re-install.");
    win32::RegisterProgramString(kStringResourceFileName, "Win32Data.qtr");
    win32::RegisterProgramString(kStringNoSockets, "Unable to initialize Windows socket library.");
    win32::RegisterProgramString(kStringCommandLineTooLong,
                                 "The running Nocturo can take file paths of up to 253 characters. "
                                 "This one is longer, so it was not opened:");
    win32::RegisterProgramString(kStringDdeService, "Nocturo");
    win32::RegisterProgramString(kStringDdeTopic, "System");
    win32::RegisterProgramString(kStringDdeOpen, "Open(\"");
    win32::RegisterProgramString(kStringDdePrint, "Print(\"");
    win32::RegisterProgramString(kStringDdeEnd, "\")");
    // The button bar's tool tips (Undo and Redo show the current texts instead).
    static const struct {
        UINT id;
        const char* text;
    } kButtonTips[] = {
        {1000, "Full Screen (F7)"}, {1003, "Undo"}, {1004, "Redo"}, {1008, "View Options... (Ctrl+J)"},
        {1009, "Find... (Ctrl+F)"}, {1011, "Hide Toolbar (Ctrl+B)"}, {1012, "Location... (Ctrl+L)"},
        {1015, "Standard Field of View"}, {1016, "Labels (Ctrl+Shift+D)"}, {1017, "Graph Tool... (Ctrl+G)"},
        {1018, "Return Home"}, {1023, "Local Guides"}, {1024, "Equatorial Guides"}, {1025, "Ecliptic Guides"},
        {1026, "Galactic Guides"}, {1027, "Look North (N)"}, {1028, "Look South (S)"}, {1029, "Look East (E)"},
        {1030, "Look West (W)"}, {1035, "Daylight (Ctrl+D)"}, {1036, "Horizontal Flip"},
        {1037, "Vertical Flip"}, {1038, "Constellations"}, {1039, "Stars"}, {1040, "NGC/IC Objects"},
        {1041, "Planets"}, {1042, "Red Screen Mode"}, {1043, "Horizon (Ctrl+H)"}, {1044, "Info Pane... (Ctrl+I)"},
        {1045, "Goto..."}, {1046, "Zenith (Z)"},
    };
    for (const auto& tip : kButtonTips)
        win32::RegisterProgramString(tip.id, tip.text);
}

namespace {

// Shows a text of the program's string table in an error box without owner or caption.
void ShowProgramString(UINT id)
{
    char text[256] = {};
    LoadStringA(ProgramInstance, id, text, sizeof text);
    MessageBoxA(nullptr, text, nullptr, MB_ICONERROR);
}

// The program's alerts until the framework's own alert window exists: the host's message box,
// which writes the text to standard error as well and, without a display, answers at once. So
// every start-up failure shows the same kind of alert.
OSType ShowAlertAsMessageBox(const AlertRequest& request)
{
    std::string text = request.message.ToStdString();
    if (request.explanation.Length() > 0)
        text += "\n\n" + request.explanation.ToStdString();
    MessageBoxA(request.owner, text.c_str(), nullptr, request.kind == 1 ? MB_ICONERROR : MB_ICONWARNING);
    return kAlertAnswerOK;
}

// A request to end the process reaches the main thread as a posted message; before the main
// window exists the process ends as the request says.
BOOL OnConsoleControl(DWORD)
{
    HWND main = sQuitRequestWindow.load();
    return main != nullptr && PostMessageA(main, kQuitRequestMessage, 0, 0) ? TRUE : FALSE;
}

PrintHandOver sPrintHandOver = nullptr;

// Step 3 of a second start: hand the command line to the first instance's main window; a print
// request goes through the program's print hand-over when it installed one.
void HandOverToFirstInstance(const char* commandLine)
{
    const std::string text = commandLine != nullptr ? commandLine : "";
    const std::string printSwitch = "\" /p";
    if (sPrintHandOver != nullptr && text.size() > printSwitch.size() + 1 && text[0] == '"' &&
        text.compare(text.size() - printSwitch.size(), printSwitch.size(), printSwitch) == 0) {
        sPrintHandOver(text.substr(1, text.size() - printSwitch.size() - 1).c_str());
        return;
    }
    HWND first = FindWindowA(kMainWindowClass, kMainWindowTitle);
    if (first == nullptr)
        return;
    ATOM atom = 0;
    if (commandLine != nullptr && commandLine[0] != '\0') {
        // The wake-up carries the command line as an atom (at most 255 bytes). One the atom
        // table refuses is refused here, with its path: a wake-up without it would open a new
        // document in the file's place.
        atom = GlobalAddAtomA(commandLine);
        if (atom == 0) {
            char intro[256] = {};
            LoadStringA(ProgramInstance, kStringCommandLineTooLong, intro, sizeof intro);
            const std::string shown = std::string(intro) + "\n\n" + text;
            MessageBoxA(nullptr, shown.c_str(), nullptr, MB_ICONERROR);
            return;
        }
    }
    if (!PostMessageA(first, WakeupMessageId, WPARAM(atom), 0) && atom != 0)
        GlobalDeleteAtom(atom);
}

void RecordProgramFolder()
{
    char path[4096] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    RecordProgramFolderPath(length > 0 && length < sizeof path ? path : nullptr);
}

bool StartMediaLayer()
{
    // The key that types "d", held at start, asks for drawing through GDI.
    const SHORT dKey = VkKeyScanA('d');
    const bool dHeld = dKey != -1 && (GetAsyncKeyState(dKey & 0xFF) & 0x8000) != 0;
    return InitializeQTML(dHeld ? kMediaLayerUseGDI : 0) == 0;
}

bool OpenResourceFileBesideProgram()
{
    char name[256] = {};
    LoadStringA(ProgramInstance, kStringResourceFileName, name, sizeof name);
    const std::string path = std::string(ProgramFolderPath()) + name;
    int16_t reference = -1;
    if (std::strlen(ProgramFolderPath()) == 0 || OpenResourceFile(path.c_str(), &reference) != 0)
        return false;
    ResourceFileRef = reference;
    return true;
}

void RegisterWindowClass(const char* name, UINT style, WNDPROC procedure, HBRUSH background)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = ProgramInstance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

} // namespace

void RegisterFrameworkWindowClasses()
{
    RegisterWindowClass(kMainWindowClass, CS_OWNDC | CS_HREDRAW | CS_VREDRAW, MainWindowProc, nullptr);
    RegisterWindowClass(kWindowClass, CS_OWNDC, TopLevelWindowProc, nullptr);
    RegisterWindowClass(kViewClass, CS_OWNDC, ViewWindowProc, nullptr);
    RegisterWindowClass(kDialogClass, CS_OWNDC, TopLevelWindowProc,
                        reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1)));
}

HWND CreateMainWindow()
{
    MainWindow = CreateWindowExA(WS_EX_APPWINDOW, kMainWindowClass, kMainWindowTitle,
                                 WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                 nullptr, ProgramInstance, nullptr);
    return MainWindow;
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int)
{
    RegisterProgramStrings();
    SetAlertHandler(ShowAlertAsMessageBox);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);

    // 1. Sockets, version 2.0.
    WSADATA sockets{};
    if (WSAStartup(0x0002, &sockets) != 0 || sockets.wVersion < 2) {
        ShowProgramString(kStringNoSockets);
        return kStartFailed;
    }
    // 2. The wake-up is the one message a second start may post to the first.
    WakeupMessageId = RegisterWindowMessageA(kWakeupMessageName);
    win32::DeclareCrossingMessage(kWakeupMessageName);
    // 3. One instance per user: a second start hands its command line over and ends.
    HANDLE instanceMutex = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
    // The handle is closed on every way out (the system would close it at the exit anyway).
    struct MutexCloser {
        HANDLE handle;
        ~MutexCloser()
        {
            if (handle != nullptr)
                CloseHandle(handle);
        }
    } closer{instanceMutex};
    // (Without a usable runtime folder there is no telling; the start goes on as the first.)
    if (instanceMutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        HandOverToFirstInstance(commandLine);
        return kHandedOver;
    }
    // 4.-6.
    RecordProgramFolder();
    OleInitialize(nullptr);
    InitCommonControls();
    SavedFPUControlWord = GetFPUControlWord();
    // 7.-8.
    if (!StartMediaLayer()) {
        ShowProgramString(kStringNoMediaLayer);
        return kStartFailed;
    }
    QuickTimeActive = 1;
    ProgramInstance = instance;
    // 9. Command lines of 255 characters or more are dropped (and kept apart, so that the
    // start-up can name the file it did not open).
    const size_t commandLength = commandLine != nullptr ? std::strlen(commandLine) : 0;
    LongCommandLineText().clear();
    if (commandLength >= 1 && commandLength <= 254) {
        CommandLineText().AssignBytes(commandLine, uint8_t(commandLength));
    } else {
        CommandLineText().AssignCString("");
        if (commandLength > 254)
            LongCommandLineText() = commandLine;
    }
    // 10. The resource file beside the program (an ELF program file carries no resources).
    ResourceFileRef = -1;
    if (!OpenResourceFileBesideProgram()) {
        ShowProgramString(kStringNoResourceFile);
        return kStartFailed;
    }
    // 11.
    if (!IsQuickTimeVersionOK())
        return kStartFailed;
    // 12. No palette to realise: the screen is deeper than 8 bits.
    // 13.-15.
    if (previousInstance == nullptr)
        RegisterFrameworkWindowClasses();
    CreateMainWindow(); // never shown
    InstallWindowManager();
    ServerMessageId = RegisterWindowMessageA(kServerMessageName);
    // 16.
    sQuitRequestWindow = MainWindow;
    const bool ran = RunApplication != nullptr && RunApplication();
    sQuitRequestWindow = nullptr;
    // 17.
    QuickTimeActive = 0;
    OleUninitialize();
    WSACleanup();
    return ran ? 0 : kStartFailed;
}

void SetPrintHandOver(PrintHandOver handOver)
{
    sPrintHandOver = handOver;
}

std::string MakeCommandLineText(int argc, const char* const* argv)
{
    std::string document;
    bool print = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument == nullptr || argument[0] == '\0')
            continue;
        if (std::strcmp(argument, "/p") == 0 || std::strcmp(argument, "/P") == 0) {
            print = true;
            continue;
        }
        if (!document.empty())
            continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
        document = error ? std::string(argument) : absolute.lexically_normal().string();
    }
    if (document.empty())
        return {};
    std::string text = "\"" + document + "\"";
    if (print)
        text += " /p";
    return text;
}

double QuickTimeVersionFromGestalt(int32_t answer)
{
    const uint32_t v = uint32_t(answer);
    return double(v >> 24) + double((v >> 20) & 0xF) / 10.0 + 0.000001;
}

bool IsQuickTimeVersionOK()
{
    int32_t answer = 0;
    const double installed = Gestalt(gestaltQuickTime, &answer) == 0 ? QuickTimeVersionFromGestalt(answer) : 0.0;
    if (installed >= kRequiredQuickTimeVersion)
        return true;
    char required[16];
    char found[16];
    std::snprintf(required, sizeof required, "%.1f", kRequiredQuickTimeVersion);
    std::snprintf(found, sizeof found, "%.1f", installed);
    LStr255 message(kStartupAlertList, int16_t(62));
    message.ReplaceParameter(1, LStr255(required));
    LStr255 second(kStartupAlertList, int16_t(63));
    second.ReplaceParameter(1, LStr255(found));
    message.AppendChar(' ');
    message.AppendString(second);
    const LStr255 title(kStartupAlertList, int16_t(64));
    MessageBoxA(nullptr, message.ToStdString().c_str(), title.ToStdString().c_str(), MB_ICONERROR);
    return false;
}

void CheckQuickTimeMovies()
{
    sQuickTimeReady = false;
    int32_t answer = 0;
    if (Gestalt(gestaltQuickTime, &answer) != 0)
        return;
    if (!IsQuickTimeVersionOK())
        return;
    sQuickTimeReady = EnterMovies() == 0;
}

bool IsQuickTimeReady()
{
    return sQuickTimeReady;
}
