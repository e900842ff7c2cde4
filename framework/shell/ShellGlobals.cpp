// The program-wide values of the program's entry.

#include "framework/shell/ShellGlobals.h"

#include "foundation/strings/LString.h"
#include "platform/win32/WinProcess.h"

HINSTANCE ProgramInstance = nullptr;
UINT WakeupMessageId = 0;
UINT ServerMessageId = 0;
uint8_t QuickTimeActive = 0;
int16_t ResourceFileRef = -1;
HWND MainWindow = nullptr;
bool IsNTPlatform = false;
uint32_t SavedFPUControlWord = 0;

namespace {
uint32_t sFPUControlWord = 0x027F;
bool sMouseDownInProgress = false;
} // namespace

LStr255& CommandLineText()
{
    static LStr255 text;
    return text;
}

std::string& LongCommandLineText()
{
    static std::string text;
    return text;
}

void CheckSystemVersion()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    IsNTPlatform = GetVersionExA(&info) && info.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS &&
                   info.dwPlatformId != VER_PLATFORM_WIN32s;
}

uint32_t GetFPUControlWord()
{
    return sFPUControlWord;
}

void SetFPUControlWord(uint32_t word)
{
    sFPUControlWord = word & 0xFFFF;
}

void RestoreFPUControlWord()
{
    SetFPUControlWord(SavedFPUControlWord);
}

bool IsMouseDownInProgress()
{
    return sMouseDownInProgress;
}

void SetMouseDownInProgress(bool inProgress)
{
    sMouseDownInProgress = inProgress;
}
