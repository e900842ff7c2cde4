#pragma once
// The application framework's services that the foundation calls: heap blocks, the alert, the
// program folder, locale comparison, wide-text conversion and the program's exit. The framework
// installs its own alert later; until then (and in tests) a simple handler stands in.

#include "platform/powerplant/FourCharCode.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <functional>

class LStr255;

// A new plain block of byteCount bytes from the heap (0 is taken as 1), or null when memory is
// short. Never throws; release it with std::free.
void* AllocBlock(uint32_t byteCount) noexcept;

// Button title values of DoAlert: below 32766 an index into the title list.
constexpr int16_t kAlertKeepTitle = 32766;
constexpr int16_t kAlertHideButton = 32767;

// DoAlert's answers.
constexpr OSType kAlertAnswerOK = FourCC("ok  ");
constexpr OSType kAlertAnswerCancel = FourCC("not!");
constexpr OSType kAlertAnswerOther = FourCC("othr");

// What one alert asks for, as the handler receives it.
struct AlertRequest {
    int16_t kind;           // not looked at; callers pass 0, 1 or 2
    int16_t titleListId;    // string list of button titles, 0 when none
    const LStr255& message;
    const LStr255& explanation;
    int16_t okTitle;
    int16_t cancelTitle;
    int16_t otherTitle;
    HWND owner;             // may be null
};

// Shows a modal alert and answers the code of the button pressed (kAlertAnswer...).
OSType DoAlert(int16_t kind, int16_t titleListId, const LStr255& message,
               const LStr255& explanation, int16_t okTitle = kAlertKeepTitle,
               int16_t cancelTitle = kAlertHideButton, int16_t otherTitle = kAlertHideButton,
               HWND owner = nullptr);

// A filter the program's edition profile installs once it exists: it rewrites an alert's two
// texts in place before the handler sees them, and answers false for an alert that must not be
// shown at all (DoAlert then answers 'ok  ' at once). Null removes it.
using AlertTextFilter = bool (*)(LStr255& ioMessage, LStr255& ioExplanation);
void SetAlertTextFilter(AlertTextFilter filter);
// The installed filter (null: none), for the framework's alert routines that run the alert
// themselves.
AlertTextFilter GetAlertTextFilter();

// Installs the routine behind DoAlert and gives the previous one. An empty handler restores the
// default, which writes the message and the explanation to standard error and answers 'ok  '.
using AlertHandler = std::function<OSType(const AlertRequest&)>;
AlertHandler SetAlertHandler(AlertHandler handler);

// The folder that holds the program file, with a trailing separator, zero-terminated. Taken
// from the running executable unless the program's entry recorded it first.
const char* ProgramFolderPath();
// Records the program folder from the program file's full path (cut after its last separator).
void RecordProgramFolderPath(const char* programFilePath);

// Compares two byte texts in the system's locale order (CompareStringA, LOCALE_SYSTEM_DEFAULT,
// no flags): -1 before, 0 equal, 1 after or when the comparison fails. Negative lengths count 0.
int16_t CompareSystemLocale(const void* a, const void* b, int16_t lengthA, int16_t lengthB);

// Converts UTF-16 text to the ANSI code page (Windows-1252) into a new block from AllocBlock,
// stored in *outBlock with its size in *outByteCount (0 and null when it cannot be made). Gives
// the converter's result, the bytes written. The caller frees the block with std::free.
int32_t ConvertWideToAnsi(const char16_t* text, int32_t unitCount, char** outBlock,
                          int32_t* outByteCount);

// Ends the program at once with that exit code.
[[noreturn]] void ExitProgram(int32_t exitCode);
