// The framework services that the foundation calls, in the form they take until the framework
// supplies its own alert.

#include "foundation/services/FrameworkServices.h"

#include "foundation/strings/LString.h"
#include "platform/win32/WinText.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

namespace {

OSType WriteAlertToStandardError(const AlertRequest& request)
{
    std::fprintf(stderr, "%s\n", request.message.ToStdString().c_str());
    if (request.explanation.Length() > 0)
        std::fprintf(stderr, "%s\n", request.explanation.ToStdString().c_str());
    return kAlertAnswerOK;
}

AlertHandler& CurrentAlertHandler()
{
    static AlertHandler handler = WriteAlertToStandardError;
    return handler;
}

std::atomic<AlertTextFilter> sAlertTextFilter{nullptr};

std::mutex sProgramFolderMutex;
std::string sProgramFolder;

std::string FolderOf(const std::string& programFile)
{
    const size_t slash = programFile.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : programFile.substr(0, slash + 1);
}

} // namespace

void* AllocBlock(uint32_t byteCount) noexcept
{
    return std::malloc(byteCount == 0 ? 1 : byteCount);
}

OSType DoAlert(int16_t kind, int16_t titleListId, const LStr255& message,
               const LStr255& explanation, int16_t okTitle, int16_t cancelTitle,
               int16_t otherTitle, HWND owner)
{
    if (const AlertTextFilter filter = sAlertTextFilter.load()) {
        LStr255 shownMessage(message);
        LStr255 shownExplanation(explanation);
        if (!filter(shownMessage, shownExplanation))
            return kAlertAnswerOK;
        const AlertRequest request{kind, titleListId, shownMessage, shownExplanation,
                                   okTitle, cancelTitle, otherTitle, owner};
        return CurrentAlertHandler()(request);
    }
    const AlertRequest request{kind, titleListId, message, explanation,
                               okTitle, cancelTitle, otherTitle, owner};
    return CurrentAlertHandler()(request);
}

void SetAlertTextFilter(AlertTextFilter filter)
{
    sAlertTextFilter = filter;
}

AlertTextFilter GetAlertTextFilter()
{
    return sAlertTextFilter.load();
}

AlertHandler SetAlertHandler(AlertHandler handler)
{
    AlertHandler previous = std::move(CurrentAlertHandler());
    CurrentAlertHandler() = handler ? std::move(handler) : AlertHandler(WriteAlertToStandardError);
    return previous;
}

const char* ProgramFolderPath()
{
    std::lock_guard lock(sProgramFolderMutex);
    if (sProgramFolder.empty()) {
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        sProgramFolder = error ? std::string("./") : FolderOf(exe.string());
    }
    return sProgramFolder.c_str();
}

void RecordProgramFolderPath(const char* programFilePath)
{
    std::lock_guard lock(sProgramFolderMutex);
    sProgramFolder = programFilePath ? FolderOf(programFilePath) : std::string();
}

int16_t CompareSystemLocale(const void* a, const void* b, int16_t lengthA, int16_t lengthB)
{
    const int result = CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, static_cast<const char*>(a),
                                      lengthA < 0 ? 0 : lengthA, static_cast<const char*>(b),
                                      lengthB < 0 ? 0 : lengthB);
    if (result == CSTR_LESS_THAN)
        return -1;
    if (result == CSTR_EQUAL)
        return 0;
    return 1;
}

int32_t ConvertWideToAnsi(const char16_t* text, int32_t unitCount, char** outBlock,
                          int32_t* outByteCount)
{
    *outBlock = nullptr;
    *outByteCount = 0;
    const int needed = WideCharToMultiByte(CP_ACP, 0, text, unitCount, nullptr, 0, nullptr, nullptr);
    auto* block = static_cast<char*>(AllocBlock(uint32_t(needed)));
    if (block == nullptr)
        return 0;
    *outBlock = block;
    *outByteCount = needed;
    if (needed == 0)
        return 0;
    return WideCharToMultiByte(CP_ACP, 0, text, unitCount, block, needed, nullptr, nullptr);
}

void ExitProgram(int32_t exitCode)
{
    std::fflush(nullptr);
    std::exit(exitCode);
}
