#pragma once
// The program's one manager of default options: every options pair (the situation options',
// each layer handler's and the handlers' extra kinds) in two parallel lists, the default
// (working) set and the saved set. It moves options between a situation and the default set,
// reads and writes the set as value lists, options-list streams and settings files, keeps the
// two defaults files, fills the layer menus, and answers command status from the saved set.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <functional>
#include <memory>

class LayerSituation;
class LStream;
class TLHList;
class TOptionsList;
class TValueList;

// What the print routine's document offers to the print options.
class PrintOptionsTarget
{
public:
    virtual ~PrintOptionsTarget() = default;
    virtual void ApplyValueList(TValueList& values, bool flag) = 0;
};

class UOptions
{
public:
    // Mode of the defaults files: 0 appearance values, 1 all other values, 2 both.
    enum : uint8_t { kAppearance = 0, kGeneral = 1, kEverything = 2 };
    // Settings files above this size are refused.
    static constexpr int64_t kLargestSettingsFile = 16 * 1024 * 1024;

    // The hooks the higher code installs: file dialogs, the options-file menu, the print
    // preference and whether the application is on duty in the command chain (load alerts
    // show only then; without the hook, never).
    struct Hooks {
        std::function<bool(const FSSpec& folder, FSSpec& outFile)> askOpenFile;
        std::function<bool(const LStr255& title, const LStr255& proposedName, const FSSpec& folder,
                           FSSpec& outFile)> askSaveFile;
        std::function<void()> rebuildOptionsFileMenu;
        std::function<void(LStr255& outName)> getPrintOptionsFileName;
        std::function<bool()> isApplicationOnDuty;
    };
    static void SetHooks(Hooks hooks);
    static Hooks& GetHooks();

    // Collects the pairs and fills the menus, loads both defaults files over the built-in
    // defaults, rewrites the appearance defaults file and commits the result to the saved set.
    explicit UOptions(TLHList& handlerList);
    virtual ~UOptions();
    UOptions(const UOptions&) = delete;
    UOptions& operator=(const UOptions&) = delete;

    // The application's manager (null until start-up makes it).
    static void SetProgramOptions(UOptions* options);
    static UOptions* GetProgramOptions();

    void ReadDefaultsFromValueList(TValueList& values);
    void WriteDefaultsToValueList(TValueList& values);
    // Transitions off meanwhile; a read that fails leaves the default set as it was and throws.
    void ReadDefaultsFromStream(LStream& stream, int32_t version);
    void WriteDefaultsToStream(LStream& stream, int32_t version);
    void ResetSavedOptions();
    void RestoreDefaultOptions();
    void SaveDefaultOptions();
    void StoreSituationAsDefaults(LayerSituation* situation);
    // Then message 10199 from the situation and the situation marked modified.
    void ApplyDefaultsToSituation(LayerSituation* situation, bool flag);
    void FindCommandStatus(int32_t command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                           LStr255& outName);

    // ---- Files ----
    // Through the safe replacement: a failure leaves the old file whole and throws its code.
    void WriteDefaultsFile(const FSSpec& file, uint8_t mode);
    // True when the file was read whole; any failure leaves the default set as it was (after
    // the restore, with restoreFirst) and shows the alert while the application is on duty.
    bool LoadDefaultsFile(const FSSpec& file, bool restoreFirst);
    bool ChooseAndLoadOptionsFile();
    bool LoadOptionsFileByCommand(int32_t command);
    void SaveOptionsFileAs();
    bool GetPrintOptionsFile(FSSpec& outFile);
    void ApplyPrintOptions(PrintOptionsTarget* document);
    void GetDefaultsFileName(LString& outName, bool general);
    void ReloadDefaults(uint8_t mode);
    void WriteDefaultsFiles(uint8_t mode);

    // The alert item of string list 10030 for a failed load: 0 none (a missing file), 5 a file
    // open for writing, 6 any other failure.
    static int16_t LoadFailureAlertItem(int32_t code);

    TOptionsList& GetDefaultOptions() { return *mDefaultOptions; }
    TOptionsList& GetSavedOptions() { return *mSavedOptions; }

private:
    void CollectDefaultOptions(TLHList& handlerList);
    void AddMenuItems();
    void ReadSettingsFile(const FSSpec& file);
    // Runs read on the default set; when it throws, the set is restored from a version-33
    // snapshot taken before, and the failure passes on.
    void ReadProtected(const std::function<void()>& read);
    bool FindSettingsFile(uint8_t folder, bool create, const LString& name, FSSpec& outFile);

    std::unique_ptr<TOptionsList> mDefaultOptions;
    std::unique_ptr<TOptionsList> mSavedOptions;
    TLHList* mHandlerList; // not owned
};
