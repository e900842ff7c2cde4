#pragma once
// The application's side of the preferences: the record, the state lists the program keeps in
// the user folder (interface state, column state, movie list, launch state), the compression
// settings of the keyed data file, the remembered window frames and the other holders of
// settings, tied together. It applies a list from a file, the dialog or a dome peer to every
// holder, writes every holder's settings, saves them (at once or coalesced to one save a
// second), checks the record and returns everything to the factory state.

#include "app/TPreferenceParticipants.h"
#include "prefs/TPreferenceReadHooks.h"
#include "prefs/TPreferences.h"
#include "prefs/WindowPlacement.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LString;
class TKeyedDataFile;
class TProduct;
class TValueList;

// Where a preference list comes from: a file (the user's, the factory's or a state file), the
// preferences dialog, or a dome peer on another machine.
enum class EPreferenceOrigin { File, Dialog, Peer };

// The folders the preferences use, as native paths ending with "/".
struct SPreferenceFolders {
    std::string edition;  // the edition's folder in the user folder: the preferences and state files
    std::string defaults; // the factory copies
    std::string options;  // the user's options files
    std::string scenery;  // the user's scenery files
};

constexpr int kRememberedWindowCount = 17;

class TApplicationPreferences : public TPreferenceReadHooks {
public:
    TApplicationPreferences();
    ~TApplicationPreferences() override;
    TApplicationPreferences(const TApplicationPreferences&) = delete;
    TApplicationPreferences& operator=(const TApplicationPreferences&) = delete;

    TPreferences& GetRecord() { return mPrefs; }
    const TPreferences& GetRecord() const { return mPrefs; }
    TPreferenceParticipants& GetParticipants() { return mParticipants; }
    void SetProduct(const TProduct* product) { mProduct = product; }
    void SetFolders(const SPreferenceFolders& folders) { mFolders = folders; }
    const SPreferenceFolders& GetFolders() const { return mFolders; }
    // Finds the folders through the program's folder lookups (after the data folder is known).
    void LocateFolders();

    // ---- Reading ----
    // The record and every holder read the list, in order; then the checks. From a peer the
    // network, file-name and help-template keys are left out first.
    void ApplyPreferences(const TValueList& list, EPreferenceOrigin origin);
    // The eight range checks. For a list read from a file a failure sets the user's file aside
    // and resets every preference; from the dialog or a peer only the failing values are
    // refused (they return to before). True when every check passed.
    bool CheckPreferences(EPreferenceOrigin origin, const TPreferences& before);
    // The start-up's list: the user's file, else its backup, else the factory copy; a file that
    // does not parse is set aside. Null when there is none.
    std::unique_ptr<TValueList> LoadUserPreferences();
    // Applies the start-up list (or none), switches the six dome log options off, loads the
    // state lists (the interface state read over the record) and the compression settings.
    void LoadStartupPreferences(const TValueList* list);
    void ReadWindowPlacements(const TValueList& list);
    // The window placements, the body catalogue's flags and the home location (unless it was
    // read from this same list already); nothing without a list.
    void ReadInterfaceState(const TValueList* list);
    // Whether the user's preferences file is there (after LocateFolders).
    bool UserPreferencesFileExists() const;
    // The keyed data file of the edition's folder, opened (made when missing). One that cannot
    // be read is set aside (one line on standard error) and made anew.
    std::unique_ptr<TKeyedDataFile> OpenKeyedDataFile();

    // ---- Writing and saving ----
    void WritePreferences(TValueList& list);
    void WriteWindowFrames(TValueList& list);
    // Saves at once: the backup from the file read, the preferences file (keys no writer sets
    // survive), the state lists, the launch counter plus one, the compression settings and the
    // equipment databases. A file that cannot be written (a read-only or full disk) keeps what
    // it held; the first such file is named in one alert per save and kept for the quit
    // report. False when a file was not written.
    bool SavePreferences();
    // The file the last save could not write, empty when it wrote them all.
    const std::string& GetUnsavedFile() const { return mUnsavedFile; }
    // Asks for a save; requests within one second make one save.
    void RequestSave();
    // Runs a requested save once it is due (the save timer calls it).
    void SaveIfDue();
    void StartSaveTimer();

    // ---- The factory state ----
    void ResetPreferences(bool force);
    void ResetEphemerisColumns();

    // ---- TPreferenceReadHooks ----
    void NightVisionOn() override;
    void NightVisionOff(bool mayAsk) override;
    void ApplyNightVisionLevel(double level) override;
    void ReleaseStarTextures() override;
    void ReadHomeLocation(const TValueList& list) override;
    void RetimeScenes() override;

    // What the program gives the preferences; tests replace them.
    std::function<double()> mClock;                 // seconds
    std::function<uint32_t()> mPhysicalMemory;      // bytes, 0 unknown
    std::function<int16_t(const std::string& path)> mSetAside; // 0 when moved aside
    std::function<void()> mReleaseStarTextures;
    std::function<void()> mRetimeScenes;
    std::function<void(const TValueList&)> mReadBodyFlags;
    std::function<void(int32_t firstPort, int32_t secondPort)> mDomePortsChanged;
    // The application's night-vision switch (on, or off with the question allowed); without it
    // reading changes only the record's flag.
    std::function<void(bool on, bool mayAsk)> mNightVisionSwitch;

    std::array<WindowPlacement, kRememberedWindowCount> mWindowPlacements;
    std::unique_ptr<TValueList> mInterfaceState;
    std::unique_ptr<TValueList> mColumnState;
    std::unique_ptr<TValueList> mMovieListState;
    std::unique_ptr<TValueList> mLaunchState;
    std::vector<uint8_t> mCompressionSettings; // after the 'WN32' tag; empty: none

private:
    class SaveTimer;

    std::string FilePath(int16_t listId, int16_t index) const;
    bool SetAsideFile(const std::string& path);
    std::unique_ptr<TValueList> ReadListFile(const std::string& path, bool setAsideWhenBad);
    bool WriteListFile(TValueList& list, const std::string& path);
    void RestoreFactoryFile(const LString& name, const std::string& userFolder, bool replace);
    void ReadCompressionSettings();
    void WriteCompressionSettings();
    // The preferences were read, applied or reset: the libraries' records and the dome ports.
    void PreferencesChanged();
    void PortsChanged();

    TPreferences mPrefs;
    TPreferenceParticipants mParticipants;
    const TProduct* mProduct = nullptr;
    SPreferenceFolders mFolders;
    const TValueList* mHomeLocationList = nullptr;
    bool mSavePending = false;
    double mSaveDue = 0.0;
    std::string mUnsavedFile;
    std::unique_ptr<SaveTimer> mSaveTimer;
};
