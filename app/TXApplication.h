#pragma once
// The program's application object. For now it does the start-up steps that exist (the edition
// profile, the data folder, the profile file, the character tables, the system check) and runs the framework's event loop until it
// is told to quit; documents, menus and the rest of the start-up grow into it.

#include "app/TApplicationPreferences.h"
#include "app/TDomeSettings.h"
#include "bodies/builder/PlanetDataFileCommand.h"
#include "framework/shell/LApplication.h"

#include <memory>

// The dome settings are the application's own: the edition profile reads them while the
// application object exists.
class TXApplication : public LApplication, public TDomeSettings {
public:
    TXApplication() = default;
    ~TXApplication() override = default;

    // Makes the edition profile first; without the data folder: the alert, then the program ends
    // with exit code 1; with it, the profile reads its profile file.
    void StartUp() override;
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    void OpenDocument(const FSSpec& document) override;

    static TXApplication* GetTXApplication() { return sTXApplication; }

    // The file dialogs of the planet data file command (9003, always enabled); without them the
    // command does nothing.
    void InstallPlanetDataFileDialogs(std::unique_ptr<IPlanetDataFileDialogs> dialogs)
    {
        mPlanetDataFileDialogs = std::move(dialogs);
    }

    // The program's settings: the record and every other holder, read from a list, written,
    // saved (command 4007 and quitting save at once; RequestSave coalesces), checked and reset.
    TPreferences& GetPreferences() { return mPreferences.GetRecord(); }
    TApplicationPreferences& GetPreferenceHub() { return mPreferences; }
    void ApplyPreferences(const TValueList& list, EPreferenceOrigin origin) { mPreferences.ApplyPreferences(list, origin); }
    void WritePreferences(TValueList& list) { mPreferences.WritePreferences(list); }
    void SavePreferences() { mPreferences.SavePreferences(); }
    void RequestSave() { mPreferences.RequestSave(); }
    bool CheckPreferences(EPreferenceOrigin origin, const TPreferences& before)
    {
        return mPreferences.CheckPreferences(origin, before);
    }
    void ResetPreferences(bool force) { mPreferences.ResetPreferences(force); }

private:
    void LoadPreferences();

    TApplicationPreferences mPreferences;
    std::unique_ptr<IPlanetDataFileDialogs> mPlanetDataFileDialogs;
    bool mPreferencesLoaded = false;
    static TXApplication* sTXApplication;
    friend bool RunApplication();
};
