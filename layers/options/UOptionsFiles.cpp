// The options manager's files: the two defaults files in the edition's folder, settings files
// in the options folders, legacy binary settings files and the print options file.

#include "layers/options/UOptions.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/options/LayerMenus.h"
#include "layers/options/TOptionsList.h"
#include "platform/quicktime/MacTypes.h"

#include <new>
#include <string>
#include <vector>

namespace {
constexpr int16_t kFileNames = 5000;
constexpr int16_t kGeneralDefaultsName = 6;
constexpr int16_t kAppearanceDefaultsName = 9;
constexpr int16_t kPrintOptionsName = 12;
constexpr int16_t kFolderNames = 5001;
constexpr int16_t kOptionsFolder = 6;
constexpr int16_t kPrintOptionsFolder = 7;
constexpr int16_t kExtensions = 10063;
constexpr int16_t kOptionsExtension = 1;
constexpr int16_t kAlerts = 10030;
constexpr int16_t kSaveTexts = 10039;
constexpr ExceptionCode kLegacyVersionTooOld = 10000;
constexpr OSErr kFileBusy = -49;

LStr255 OptionsExtension()
{
    return LStr255(kExtensions, kOptionsExtension);
}

// A file named in a folder given by its path (with its trailing separator): 0 when it exists,
// fnfErr when not.
OSErr SpecInFolder(const LString& folderPath, const LString& name, FSSpec& outFile)
{
    const std::string path = folderPath.ToStdString() + name.ToStdString();
    return PathToFSSpec(path.c_str(), outFile, false);
}

bool LocateOptionsFolder(uint8_t folder, bool create, FSSpec& outFolder, LStr255& outPath)
{
    int16_t volume = 0;
    int32_t folderID = 0;
    if (!LocateSubfolderRes(folder, kFolderNames, kOptionsFolder, create, volume, folderID, outPath))
        return false;
    return PathToFSSpec(outPath.ToStdString().c_str(), outFolder, false) == noErr;
}

bool OnDuty()
{
    const auto& query = UOptions::GetHooks().isApplicationOnDuty;
    return query && query();
}
} // namespace

int16_t UOptions::LoadFailureAlertItem(int32_t code)
{
    if (code == fnfErr)
        return 0;
    return code == kFileBusy ? 5 : 6;
}

void UOptions::GetDefaultsFileName(LString& outName, bool general)
{
    outName = LStr255(kFileNames, general ? kGeneralDefaultsName : kAppearanceDefaultsName) + OptionsExtension();
}

void UOptions::WriteDefaultsFile(const FSSpec& file, uint8_t mode)
{
    TValueList values;
    values.mState = true;
    values.mAllowMarkedWrites = mode == kAppearance || mode == kEverything;
    values.mAllowPlainWrites = mode == kGeneral || mode == kEverything;
    WriteDefaultsToValueList(values);
    ThrowIfError(values.WriteFile(file));
    if (GetHooks().rebuildOptionsFileMenu)
        GetHooks().rebuildOptionsFileMenu();
}

void UOptions::ReadSettingsFile(const FSSpec& file)
{
    std::vector<unsigned char> bytes;
    {
        LFileStream stream(file);
        stream.OpenDataFork(1); // throws the file system's code
        const int64_t length = stream.GetLength();
        if (length > kLargestSettingsFile)
            ThrowError(err_AssertFailed, "settings file too large");
        bytes.resize(std::size_t(length));
        if (length > 0)
            stream.ReadBlock(bytes.data(), int32_t(length));
        stream.CloseDataFork();
    }
    LDataStream data(bytes.data(), int32_t(bytes.size()));
    bool usable = true;
    const bool legacy = GetFileTypeByExtension(file, usable) == FourCC("xDOC");
    ReadProtected([&] {
        if (legacy) {
            const int32_t version = data.ReadSInt32();
            if (version < TOptionsList::kOldestVersion)
                ThrowError(kLegacyVersionTooOld, "legacy settings file too old");
            if (version <= TOptionsList::kLastLegacyVersion) {
                StSmoothTransitionsOff transitionsOff;
                mDefaultOptions->ReadStream(data, version, nullptr);
                return;
            }
            data.SetMarker(0, streamFrom_Start);
        }
        TValueList values(data, false, nullptr, true);
        ReadDefaultsFromValueList(values);
    });
}

bool UOptions::LoadDefaultsFile(const FSSpec& file, bool restoreFirst)
{
    if (restoreFirst)
        RestoreDefaultOptions();
    int32_t code = 0;
    try {
        ReadSettingsFile(file);
        return true;
    } catch (const LException& failure) {
        code = failure.GetErrorCode();
    } catch (const std::bad_alloc&) {
        code = memFullErr;
    }
    const int16_t item = LoadFailureAlertItem(code);
    if (item != 0 && OnDuty())
        DoAlert(0, 0, LStr255(kAlerts, item), LStr255(), kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
    return false;
}

bool UOptions::FindSettingsFile(uint8_t folder, bool create, const LString& name, FSSpec& outFile)
{
    FSSpec folderSpec{};
    LStr255 folderPath;
    if (!LocateOptionsFolder(folder, create, folderSpec, folderPath))
        return false;
    if (SpecInFolder(folderPath, name, outFile) == noErr)
        return true;
    return SpecInFolder(folderPath, name + OptionsExtension(), outFile) == noErr;
}

bool UOptions::LoadOptionsFileByCommand(int32_t command)
{
    LayerMenuBar* menuBar = GetLayerMenuBar();
    LayerMenu* menu = menuBar != nullptr ? menuBar->FindMenu(gOptionsFileMenuID) : nullptr;
    if (menu == nullptr)
        return false;
    const int32_t index = menu->IndexOfCommand(command);
    if (index == 0)
        return false;
    LStr255 name;
    menu->GetItemText(index, name);
    // A menu text never names a file outside the options folders.
    if (name.Length() == 0 || name.Find("/", 1) != 0 || name.Find("\\", 1) != 0 || name == "." || name == "..")
        return false;
    FSSpec file{};
    FSSpec folderSpec{};
    LStr255 folderPath;
    if (!LocateOptionsFolder(kDataFolder, true, folderSpec, folderPath))
        return false;
    if (!FindSettingsFile(kDataFolder, true, name, file) && !FindSettingsFile(kProgramFolder, false, name, file))
        return false;
    return LoadDefaultsFile(file, true);
}

bool UOptions::ChooseAndLoadOptionsFile()
{
    FSSpec folder{};
    LStr255 folderPath;
    if (!LocateOptionsFolder(kProgramFolder, true, folder, folderPath))
        return false;
    FSSpec file{};
    if (!GetHooks().askOpenFile || !GetHooks().askOpenFile(folder, file))
        return false;
    return LoadDefaultsFile(file, true);
}

void UOptions::SaveOptionsFileAs()
{
    FSSpec folder{};
    LStr255 folderPath;
    if (!LocateOptionsFolder(kProgramFolder, true, folder, folderPath))
        return;
    FSSpec file{};
    if (!GetHooks().askSaveFile ||
        !GetHooks().askSaveFile(LStr255(kSaveTexts, 3), LStr255(kSaveTexts, 4), folder, file))
        return;
    WriteDefaultsFile(file, kEverything);
}

bool UOptions::GetPrintOptionsFile(FSSpec& outFile)
{
    int16_t volume = 0;
    int32_t folderID = 0;
    LStr255 folderPath;
    if (!LocateSubfolderRes(kDataFolder, kFolderNames, kPrintOptionsFolder, false, volume, folderID, folderPath))
        return false;
    LStr255 name;
    if (GetHooks().getPrintOptionsFileName)
        GetHooks().getPrintOptionsFileName(name);
    if (name.Length() == 0)
        name.AssignResource(kFileNames, kPrintOptionsName);
    if (name.Find("/", 1) != 0 || name.Find("\\", 1) != 0)
        return false;
    return SpecInFolder(folderPath, name + OptionsExtension(), outFile) == noErr;
}

void UOptions::ApplyPrintOptions(PrintOptionsTarget* document)
{
    FSSpec file{};
    if (document == nullptr || !GetPrintOptionsFile(file))
        return;
    std::unique_ptr<TValueList> values;
    try {
        values.reset(TValueList::NewFromFile(file, true));
    } catch (const LException&) {
        return; // a damaged print options file prints with the document's own settings
    }
    if (values)
        document->ApplyValueList(*values, false);
}

void UOptions::ReloadDefaults(uint8_t mode)
{
    if (mode > kEverything)
        return;
    if (mode == kEverything) {
        ResetSavedOptions();
        RestoreDefaultOptions();
    }
    const auto loadDefaults = [&](bool general) {
        LStr255 name;
        GetDefaultsFileName(name, general);
        FSSpec file{};
        if (FindProductFile(name, file, false) == noErr)
            LoadDefaultsFile(file, false);
    };
    if (mode == kAppearance || mode == kEverything)
        loadDefaults(false);
    if (mode == kGeneral || mode == kEverything)
        loadDefaults(true);
    if (mode == kEverything)
        SaveDefaultOptions();
}

void UOptions::WriteDefaultsFiles(uint8_t mode)
{
    // The old file stays whole until the new one takes its place; a failed write keeps it.
    const auto writeDefaults = [&](bool general) {
        LStr255 name;
        GetDefaultsFileName(name, general);
        FSSpec file{};
        const OSErr found = FindProductFile(name, file, true);
        if (found != noErr && found != fnfErr)
            return;
        try {
            WriteDefaultsFile(file, general ? kGeneral : kAppearance);
        } catch (const LException&) {
        }
    };
    if (mode == kGeneral || mode == kEverything) {
        writeDefaults(true);
        SaveDefaultOptions();
    }
    if (mode == kAppearance || mode == kEverything)
        writeDefaults(false);
}
