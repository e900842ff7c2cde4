// The program's entry on this host: the shell's arguments become the command line of the
// framework's entry, which does the rest.

#include "app/ApplicationMain.h"
#include "app/DDEService.h"
#include "framework/shell/WinMain.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <clocale>
#include <string>

// The application main the framework's entry calls.
bool RunApplication()
{
    return TApplicationMain::Run();
}

int main(int argc, char** argv)
{
    // Dates and times follow the user's conventions; everything else stays in the C locale.
    std::setlocale(LC_TIME, "");
    std::string commandLine = MakeCommandLineText(argc, argv);
    // A second start that prints asks the running copy by DDE.
    SetPrintHandOver(&SendDDEPrintRequest);
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
