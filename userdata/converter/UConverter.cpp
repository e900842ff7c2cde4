// The build commands of user data files.

#include "userdata/converter/UConverter.h"

#include "userdata/converter/TBuildProgressWindow.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/windows/WindowManager.h"
#include "layers/catalogue/TChunkedConverter.h"
#include "layers/catalogue/TCustomConverter.h"
#include "layers/catalogue/TFeedbackDialog.h"
#include "layers/selection/CommonNames.h"
#include "layers/selection/SearchScopes.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinFile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t kConverterTexts = 10053;

// Restores the windows disabled for the command on every way out.
struct StModalCommand {
    StModalCommand() { DisableWindowsForModal(nullptr); }
    ~StModalCommand() { RestoreModalFocus(); }
};

void ShowAlert(int16_t messageItem, int16_t explanationItem)
{
    DoAlert(1, 0, LStr255(kConverterTexts, messageItem), LStr255(kConverterTexts, explanationItem));
}

} // namespace

UConverter::UConverter() = default;

void UConverter::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
    unsigned char* outName)
{
    switch (command) {
    case kBuildDataFileCommand: case 9008: case 9009: case 9010: case 9011: case 9013: case 9014:
    case kBuildUSNOCommand:
        outEnabled = true;
        outUsesMark = false;
        return;
    default:
        LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

bool UConverter::DoCommand(CommandT command, void* ioParam)
{
    if (command == kBuildDataFileCommand) {
        StModalCommand modal;
        if (IsShiftKeyDown()) {
            SortDataFolderTextFile();
            return true;
        }
        std::unique_ptr<LStream> source = ChooseSourceTextFile();
        if (source != nullptr) {
            TBuildProgressWindow window;
            TFeedbackDialog progress(window.IsMade() ? &window : nullptr);
            BuildCustomDataFile(*source, std::string(), &progress);
        }
        return true;
    }
    if (command == kBuildUSNOCommand) {
        BuildUSNODataFiles(ioParam != nullptr ? static_cast<const char*>(ioParam) : "unsoa");
        return true;
    }
    return LCommander::DoCommand(command, ioParam);
}

std::unique_ptr<LStream> UConverter::ChooseSourceTextFile()
{
    TFileDialog dialog;
    dialog.SetTypeFilter(FourCC("TEXT"));
    FSSpec spec{};
    LStr255 name;
    if (!dialog.AskOpenFile(spec, name))
        return nullptr;
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(fsRdPerm);  // a file that cannot be opened throws its error
    stream->SetMarker(0, streamFrom_Start);
    return stream;
}

void UConverter::BuildCustomDataFile(LStream& source, const std::string& target, TBuildProgress* progress)
{
    InstallConverterDialogs();
    std::unique_ptr<TCustomConverter> converter;
    try {
        converter = std::make_unique<TCustomConverter>(source);
        converter->SetProgress(progress);
        if (converter->Convert(target))
            ShowAlert(25, 24);
        else
            ShowAlert(30, 29);
    } catch (const LException& e) {
        // A fault before the shared build (the header read again) is shown once, with its line.
        if (converter != nullptr)
            ReportConverterError(e.GetErrorCode(), converter->GetLineCount() != 0
                ? converter->GetLineCount()
                : (converter->GetTextHeader() != nullptr ? converter->GetTextHeader()->headerLineCount : 0));
        else
            ReportConverterError(e.GetErrorCode(), 0);
    }
}

bool UConverter::SortDataFolderTextFile()
{
    const LStr255 name = CommonNameFileName(LStr255(10059, 3), LStr255(5022, 1));
    FSSpec spec{};
    if (name.Length() == 0 || MakeDataFolderFileSpec(name, spec) != noErr)
        return false;
    const LStr255 separator(10059, 4);
    return SortDelimitedTextFile(spec, separator.Length() > 0 ? separator[1] : '\t');
}

void UConverter::BuildUSNODataFiles(const char*) {}

void UConverter::InstallConverterDialogs()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TChunkedConverter::SetErrorAlert([](const std::string& message, const std::string& explanation) {
        DoAlert(1, 0, LStr255(message.c_str()), LStr255(explanation.c_str()));
    });
    TChunkedConverter::SetSaveFileQuery([](const std::string& proposedName, std::string& outPath) {
        TFileDialog dialog;
        dialog.SetTypeFilter(FourCC("xDAT"));
        // The data folder only when a user may write there (an installed one is read-only).
        int16_t volume = 0;
        int32_t folder = 0;
        LStr255 path;
        GetDataFolder(volume, folder, path);
        if (win32::IsWritableFolder(path.ToStdString().c_str()))
            dialog.SetInitialFolder(volume, folder, path.ToStdString().c_str());
        FSSpec spec{};
        LStr255 name;
        if (!dialog.AskSaveFile(spec, name, LStr255(proposedName.c_str())))
            return false;
        outPath = FSSpecPath(spec);
        return true;
    });
}

void InstallConverterCommander(LCommander& application)
{
    static UConverter converter;
    converter.SetSuperCommander(nullptr);
    application.SetSuperCommander(&converter);
    UConverter::InstallConverterDialogs();
}
