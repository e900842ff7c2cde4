// The program's entry. Until the application framework exists it does the part of the start-up
// that the foundation needs: it finds the program's folder, opens the resource file
// "Win32Data.qtr" beside the program, finds the data folder, and ends.

#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "platform/quicktime/MacResources.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kResourceFileName = "Win32Data.qtr";
constexpr const char* kMissingResourceFileText =
    "Unable to locate Win32data.qtr file. Please re-install.";

// The folder holding the program file, with a trailing separator; empty when it cannot be read.
std::string FindProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    std::string path = program.string();
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

int main()
{
    const std::string programFolder = FindProgramFolder();
    const std::string resourcePath = programFolder + kResourceFileName;
    if (programFolder.empty() || OpenResourceFile(resourcePath.c_str()) != noErr) {
        // A failed start is reported as a failure (exit code 1), not as a normal end.
        std::fprintf(stderr, "%s\n", kMissingResourceFileText);
        return 1;
    }
    if (!LocateDataFolder()) {
        // The missing-data-folder alert: one button, titled by entry 25 of the same list.
        constexpr int16_t kStartupAlerts = 10030;
        DoAlert(1, kStartupAlerts, LStr255(kStartupAlerts, int16_t(2)), LStr255(kStartupAlerts, int16_t(3)), 25,
            kAlertHideButton, kAlertHideButton);
        ExitProgram(1);
    }
    CloseAllResourceFiles();
    return 0;
}
