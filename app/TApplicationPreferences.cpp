#include "app/TApplicationPreferences.h"

#include "app/PreferenceServices.h"
#include "app/TXApplication.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/folders/SubfolderPaths.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/KeyedDataFile.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "framework/shell/LPeriodical.h"
#include "platform/win32/WinProcess.h"
#include "prefs/ProgramPreferences.h"
#include "prefs/ReadPreferences.h"
#include "render/texture/StarTextures.h"
#include "platform/powerplant/LException.h"

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {
constexpr int16_t kFileNames = 5000;
constexpr int16_t kPreferencesFileItem = 3;
constexpr int16_t kKeyedDataFileItem = 4;
constexpr int16_t kSeedFileItem = 5;
constexpr int16_t kGeneralDefaultsItem = 6;
constexpr int16_t kDefaultViewItem = 8;
constexpr int16_t kInterfaceStateItem = 10;
constexpr int16_t kColumnStateItem = 11;
constexpr int16_t kMovieListItem = 13;
constexpr int16_t kLaunchStateItem = 14;
constexpr int16_t kDataSubfolders = 5001;
constexpr int16_t kOptionsFolderItem = 6;
constexpr int16_t kDefaultsFolderItem = 7;
constexpr int16_t kSceneryFileItem = 8;
constexpr int16_t kFileNameParts = 10000;
constexpr int16_t kBackupSuffixItem = 7;
constexpr int16_t kFileEndings = 10063;
constexpr int16_t kOptionsEndingItem = 1;
constexpr int16_t kPictureFolderList = 10040;
constexpr int16_t kSpaceshipSettingsItem = 3;
constexpr int16_t kSceneryNames = 10068;
constexpr int16_t kSceneryFolderItem = 2;
constexpr int16_t kAlerts = 10030;
constexpr int16_t kNightVisionQuestion = 40;
constexpr int16_t kNightVisionExplanation = 41;
constexpr int16_t kNightVisionOffTitle = 42;
constexpr int16_t kSettingsNotSaved = 33;
constexpr int16_t kSettingsNotSavedExplanation = 34;
constexpr int16_t kLocationKeys = 10089;
constexpr int16_t kPlanetKindItem = 4;

constexpr OSType kCompressionType = FourCC("gPRF");
constexpr int32_t kCompressionID = 134;
constexpr uint32_t kCompressionTag = FourCC("WN32");
constexpr int32_t kMaxCompressionBytes = 1 << 20;
constexpr double kSaveInterval = 1.0;

// The keys a dome peer may not set: the network, the file and folder names, the help templates,
// the account's password.
constexpr std::pair<int16_t, int16_t> kPeerDeniedKeys[] = {
    {kPrefKeysB, 151}, {kPrefKeysB, 73},  {kPrefKeysB, 74},  {kPrefKeysB, 133}, {kPrefKeysB, 138}, {kPrefKeysB, 139},
    {kPrefKeysB, 106}, {kPrefKeysB, 107}, {kPrefKeysB, 108}, {kPrefKeysB, 109}, {kPrefKeysB, 110},
    {kPrefKeysB, 111}, {kPrefKeysB, 137}, {kPrefKeysB, 72},  {kPrefKeysA, 68},  {kPrefKeysA, 78},
    {kHelpKeys, 2},    {kHelpKeys, 3},    {kHelpKeys, 5}};

// The order the window frames are read in (items of list 10071).
constexpr int16_t kWindowFrameReadOrder[] = {5, 10, 6, 7, 8, 15, 9, 11, 12, 13, 14, 16, 17, 18, 19, 20};
constexpr int16_t kFirstWindowFrameItem = 5;
constexpr int16_t kLastWindowFrameItem = 20;

bool Exists(const std::string& path)
{
    FSSpec spec{};
    return !path.empty() && PathToFSSpec(path.c_str(), spec, false) == noErr;
}

FSSpec SpecOf(const std::string& path)
{
    FSSpec spec{};
    PathToFSSpecAllowMissing(path.c_str(), spec);
    return spec;
}

std::string FolderOf(const FSSpec& spec)
{
    char buffer[1024];
    if (FSSpecToPath(spec, buffer, sizeof buffer) != noErr)
        return {};
    std::string path(buffer);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameText(int16_t listId, int16_t index) { return LStr255(listId, index).ToStdString(); }

std::string TextOf(const LString& text) { return text.ToStdString(); }
} // namespace

class TApplicationPreferences::SaveTimer : public LPeriodical {
public:
    explicit SaveTimer(TApplicationPreferences& owner) : mOwner(owner) {}
    void SpendTime(const FrameworkEvent&) override { mOwner.SaveIfDue(); }

private:
    TApplicationPreferences& mOwner;
};

TApplicationPreferences::TApplicationPreferences()
{
    mClock = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
    mPhysicalMemory = [] {
        MEMORYSTATUS status{};
        GlobalMemoryStatus(&status);
        return uint32_t(status.dwTotalPhys);
    };
    // A new star-image set (10108/72) loads at the next scene drawing.
    mReleaseStarTextures = [] { ::ReleaseStarTextures(); };
    mSetAside = [](const std::string& path) -> int16_t {
        const FSSpec spec = SpecOf(path);
        LStr255 name;
        GetFSSpecName(spec, name);
        return MoveFileAside(spec, name);
    };
}

TApplicationPreferences::~TApplicationPreferences() = default;

void TApplicationPreferences::LocateFolders()
{
    FSSpec spec{};
    FindProductFile(LStr255(kFileNames, kPreferencesFileItem), spec, true);
    mFolders.edition = FolderOf(spec);
    if (FindStandardFile(kDataFolder, LStr255(kDataSubfolders, kDefaultsFolderItem),
                         LStr255(kFileNames, kPreferencesFileItem), spec, false) == noErr ||
        spec.name[0] != 0)
        mFolders.defaults = FolderOf(spec);
    if (FindStandardFile(kDataFolder, LStr255(kDataSubfolders, kOptionsFolderItem),
                         LStr255(kFileNames, kDefaultViewItem), spec, true) == noErr || spec.name[0] != 0)
        mFolders.options = FolderOf(spec);
    if (FindStandardFile(kDataFolder, LStr255(kSceneryNames, kSceneryFolderItem),
                         LStr255(kDataSubfolders, kSceneryFileItem), spec, true) == noErr || spec.name[0] != 0)
        mFolders.scenery = FolderOf(spec);
}

std::string TApplicationPreferences::FilePath(int16_t listId, int16_t index) const
{
    if (mFolders.edition.empty())
        return {};
    return mFolders.edition + NameText(listId, index);
}

bool TApplicationPreferences::SetAsideFile(const std::string& path)
{
    return !Exists(path) || (mSetAside && mSetAside(path) == 0);
}

std::unique_ptr<TValueList> TApplicationPreferences::ReadListFile(const std::string& path, bool setAsideWhenBad)
{
    if (!Exists(path))
        return nullptr;
    try {
        return std::unique_ptr<TValueList>(TValueList::NewFromFile(SpecOf(path), true));
    } catch (...) {
        if (setAsideWhenBad)
            SetAsideFile(path);
        return nullptr;
    }
}

bool TApplicationPreferences::WriteListFile(TValueList& list, const std::string& path)
{
    if (path.empty())
        return true;
    list.mState = true;
    return list.WriteFile(SpecOf(path)) == noErr;
}

// ---- Reading ----

void TApplicationPreferences::ApplyPreferences(const TValueList& list, EPreferenceOrigin origin)
{
    const TValueList* source = &list;
    std::unique_ptr<TValueList> filtered;
    if (origin == EPreferenceOrigin::Peer) {
        filtered = std::make_unique<TValueList>(list);
        for (const auto& [listId, item] : kPeerDeniedKeys)
            filtered->RemoveValue(LStr255(listId, item));
        source = filtered.get();
    }
    const TPreferences before = mPrefs;
    ReadPreferences(mPrefs, *source, this);
    mParticipants.ReadBeforeHelp(*source);
    ReadHelpSettings(*source);
    mParticipants.ReadAfterHelp(*source);
    CheckPreferences(origin, before);
    PreferencesChanged();
}

bool TApplicationPreferences::CheckPreferences(EPreferenceOrigin origin, const TPreferences& before)
{
    if (FindFailedPreferenceCheck(mPrefs) == 0)
        return true;
    if (origin == EPreferenceOrigin::File) {
        // The rejected file is kept aside, never deleted; the backup still holds the last save.
        SetAsideFile(FilePath(kFileNames, kPreferencesFileItem));
        ResetPreferences(false);
        mCompressionSettings.clear();
    } else {
        RefuseFailedPreferenceChecks(mPrefs, before);
    }
    return false;
}

std::unique_ptr<TValueList> TApplicationPreferences::LoadUserPreferences()
{
    const std::string path = FilePath(kFileNames, kPreferencesFileItem);
    if (auto list = ReadListFile(path, true))
        return list;
    if (!path.empty()) {
        if (auto list = ReadListFile(path + NameText(kFileNameParts, kBackupSuffixItem), false))
            return list;
    }
    if (!mFolders.defaults.empty())
        return ReadListFile(mFolders.defaults + NameText(kFileNames, kPreferencesFileItem), false);
    return nullptr;
}

void TApplicationPreferences::LoadStartupPreferences(const TValueList* list)
{
    mLaunchState = ReadListFile(FilePath(kFileNames, kLaunchStateItem), true);
    if (!mLaunchState)
        mLaunchState = std::make_unique<TValueList>();
    mPrefs.ReadLaunchState(mLaunchState.get());
    if (list != nullptr)
        ApplyPreferences(*list, EPreferenceOrigin::File);
    for (bool TPreferences::*log : {&TPreferences::mLogCo, &TPreferences::mLogCi, &TPreferences::mLogOo,
                                     &TPreferences::mLogOi, &TPreferences::mLogPo, &TPreferences::mLogPi})
        mPrefs.*log = false;
    mInterfaceState = ReadListFile(FilePath(kFileNames, kInterfaceStateItem), true);
    mColumnState = ReadListFile(FilePath(kFileNames, kColumnStateItem), true);
    mMovieListState = ReadListFile(FilePath(kFileNames, kMovieListItem), true);
    if (mInterfaceState)
        ReadPreferences(mPrefs, *mInterfaceState, this);
    else
        mInterfaceState = std::make_unique<TValueList>(); // the panel sizes are saved from now on
    ReadCompressionSettings();
    PreferencesChanged();
}

void TApplicationPreferences::ReadWindowPlacements(const TValueList& list)
{
    for (int16_t item : kWindowFrameReadOrder)
        mWindowPlacements[size_t(item - kFirstWindowFrameItem)].ReadValue(list, kPrefWindowKeys, item);
}

void TApplicationPreferences::ReadInterfaceState(const TValueList* list)
{
    if (list == nullptr)
        return;
    ReadWindowPlacements(*list);
    if (mReadBodyFlags)
        mReadBodyFlags(*list);
    // A home location on a body, unless this list gave it already.
    LStr255 kind;
    if (list != mHomeLocationList && list->GetStringRes(kLocationKeys, 1, kind) &&
        kind == LStr255(kLocationKeys, kPlanetKindItem))
        ReadHomeLocation(*list);
    mHomeLocationList = nullptr;
}

bool TApplicationPreferences::UserPreferencesFileExists() const
{
    const std::string path = FilePath(kFileNames, kPreferencesFileItem);
    return !path.empty() && Exists(path);
}

std::unique_ptr<TKeyedDataFile> TApplicationPreferences::OpenKeyedDataFile()
{
    const std::string path = FilePath(kFileNames, kKeyedDataFileItem);
    if (path.empty())
        return nullptr;
    try {
        return std::make_unique<TKeyedDataFile>(SpecOf(path));
    } catch (const LException&) {
        if (!Exists(path))
            throw; // it can be neither read nor made
    }
    const bool setAside = SetAsideFile(path);
    std::fprintf(stderr, "Nocturo: the keyed data file \"%s\" could not be read and %s\n", path.c_str(),
                 setAside ? "was set aside" : "could not be set aside");
    if (!setAside)
        return nullptr;
    return std::make_unique<TKeyedDataFile>(SpecOf(path));
}

void TApplicationPreferences::ReadCompressionSettings()
{
    mCompressionSettings.clear();
    const std::string path = FilePath(kFileNames, kKeyedDataFileItem);
    if (!Exists(path))
        return;
    try {
        TKeyedDataFile file(SpecOf(path));
        int32_t offset = 0;
        int32_t length = 0;
        LStream* stream = file.FindRecord(kCompressionType, kCompressionID, offset, length);
        if (stream == nullptr || length <= 4 || length > kMaxCompressionBytes + 4)
            return;
        stream->SetMarker(offset, streamFrom_Start);
        uint8_t tag[4];
        if (stream->ReadData(tag, 4) != 4 ||
            (uint32_t(tag[0]) << 24 | uint32_t(tag[1]) << 16 | uint32_t(tag[2]) << 8 | tag[3]) != kCompressionTag)
            return;
        std::vector<uint8_t> bytes(size_t(length - 4));
        if (stream->ReadData(bytes.data(), int32_t(bytes.size())) == int32_t(bytes.size()))
            mCompressionSettings = std::move(bytes);
    } catch (...) {
        mCompressionSettings.clear();
    }
}

// ---- Writing and saving ----

void TApplicationPreferences::WritePreferences(TValueList& list)
{
    mPrefs.Write(list);
    mParticipants.WriteBeforeHelp(list);
    WriteHelpSettings(list);
    WriteWindowFrames(list);
    mParticipants.WriteAfterFrames(list);
}

void TApplicationPreferences::WriteWindowFrames(TValueList& list)
{
    for (int16_t item = kFirstWindowFrameItem; item <= kLastWindowFrameItem; ++item)
        mWindowPlacements[size_t(item - kFirstWindowFrameItem)].WriteValue(list, kPrefWindowKeys, item);
}

bool TApplicationPreferences::SavePreferences()
{
    mSavePending = false;
    std::string unsaved;
    const auto note = [&unsaved](bool written, const std::string& file) {
        if (!written && unsaved.empty())
            unsaved = file;
    };
    const std::string path = FilePath(kFileNames, kPreferencesFileItem);
    if (!path.empty()) {
        const std::string backup = path + NameText(kFileNameParts, kBackupSuffixItem);
        std::unique_ptr<TValueList> list;
        bool readFromFile = false;
        bool mayWrite = true;
        if (!Exists(path)) {
            list = std::make_unique<TValueList>(); // a deleted file is written anew
        } else {
            try {
                list.reset(TValueList::NewFromFile(SpecOf(path), true));
                readFromFile = list != nullptr;
                mayWrite = readFromFile;
            } catch (...) {
                // A file that does not parse is set aside before anything is written; the new
                // file starts from the backup, which stays as it is.
                mayWrite = SetAsideFile(path);
                if (mayWrite) {
                    list = ReadListFile(backup, false);
                    if (!list)
                        list = std::make_unique<TValueList>();
                }
            }
        }
        if (list && mayWrite) {
            list->mState = true;
            if (readFromFile)
                CopyFileReplacing(SpecOf(path), SpecOf(backup));
            WritePreferences(*list);
            note(list->WriteFile(SpecOf(path)) == noErr, path);
        } else {
            note(false, path); // neither read nor set aside: it cannot be replaced
        }
    }
    const auto writeState = [&](TValueList& list, int16_t item) {
        const std::string file = FilePath(kFileNames, item);
        note(WriteListFile(list, file), file);
    };
    if (mInterfaceState) {
        mPrefs.WriteInterfaceState(*mInterfaceState);
        writeState(*mInterfaceState, kInterfaceStateItem);
    }
    if (mColumnState)
        writeState(*mColumnState, kColumnStateItem);
    if (mMovieListState)
        writeState(*mMovieListState, kMovieListItem);
    if (!mLaunchState)
        mLaunchState = std::make_unique<TValueList>();
    if (mPrefs.mLaunchCount < INT32_MAX)
        ++mPrefs.mLaunchCount;
    mPrefs.WriteLaunchState(*mLaunchState);
    writeState(*mLaunchState, kLaunchStateItem);
    WriteCompressionSettings();
    mParticipants.Save();

    mUnsavedFile = unsaved;
    if (unsaved.empty())
        return true;
    LStr255 message(kAlerts, kSettingsNotSaved);
    message.ReplaceParameter(1, LStr255(unsaved.c_str()));
    DoAlert(1, kAlerts, message, LStr255(kAlerts, kSettingsNotSavedExplanation));
    return false;
}

void TApplicationPreferences::WriteCompressionSettings()
{
    const std::string path = FilePath(kFileNames, kKeyedDataFileItem);
    if (mCompressionSettings.empty() || path.empty())
        return;
    try {
        TKeyedDataFile file(SpecOf(path));
        TFastHandleStream* stream = file.NewRecord(kCompressionType, kCompressionID);
        if (stream == nullptr)
            return;
        const uint8_t tag[4] = {'W', 'N', '3', '2'};
        stream->WriteBlock(tag, 4);
        stream->WriteBlock(mCompressionSettings.data(), int32_t(mCompressionSettings.size()));
        file.Close();
    } catch (...) {
        // The keyed data file keeps its old content.
    }
}

void TApplicationPreferences::RequestSave()
{
    if (mSavePending)
        return;
    mSavePending = true;
    mSaveDue = mClock() + kSaveInterval;
}

void TApplicationPreferences::SaveIfDue()
{
    if (mSavePending && mClock() >= mSaveDue)
        SavePreferences();
}

void TApplicationPreferences::StartSaveTimer()
{
    if (!mSaveTimer) {
        mSaveTimer = std::make_unique<SaveTimer>(*this);
        mSaveTimer->SetIdleTimer(0.25);
    }
}

// ---- The factory state ----

void TApplicationPreferences::RestoreFactoryFile(const LString& name, const std::string& userFolder, bool replace)
{
    if (mFolders.defaults.empty() || userFolder.empty() || name.Length() == 0)
        return;
    const std::string factory = mFolders.defaults + TextOf(name);
    const std::string user = userFolder + TextOf(name);
    // Only an existing factory copy replaces the user's, through the safe copy: the user's file
    // is never deleted first.
    if (Exists(factory) && (replace || !Exists(user)))
        CopyFileReplacing(SpecOf(factory), SpecOf(user));
}

void TApplicationPreferences::ResetPreferences(bool force)
{
    mPrefs.SetHomeZoomOption(false);
    const int32_t urlNumber = mProduct != nullptr ? mProduct->GetDefaultURLNumber() : 10;
    const uint8_t cacheMode = mProduct != nullptr ? mProduct->GetDefaultMovieCacheMode() : 3;
    ResetBuiltInPreferences(mPrefs, urlNumber, cacheMode, mPhysicalMemory ? mPhysicalMemory() : 0);
    ResetPrefColours();
    ResetEphemerisColumns();
    ResetHelpSettings();
    mParticipants.ResetBeforeFiles(force);

    LStr255 name(kFileNames, kDefaultViewItem);
    name += LStr255(kFileEndings, kOptionsEndingItem);
    RestoreFactoryFile(name, mFolders.options, force);
    name = LStr255(kFileNames, kGeneralDefaultsItem);
    name += LStr255(kFileEndings, kOptionsEndingItem);
    RestoreFactoryFile(name, mFolders.edition, force);
    if (mProduct != nullptr) {
        mProduct->GetDefaultViewFileName(name);
        RestoreFactoryFile(name, mFolders.edition, force);
    }
    RestoreFactoryFile(LStr255(kPictureFolderList, kSpaceshipSettingsItem), mFolders.edition, force);
    RestoreFactoryFile(LStr255(kFileNames, kSeedFileItem), mFolders.edition, false);
    mParticipants.ResetHorizon(force);
    RestoreFactoryFile(LStr255(kDataSubfolders, kSceneryFileItem), mFolders.scenery, force);
    mParticipants.ResetScenery(force);

    if (mProduct != nullptr)
        mProduct->ApplyPreferenceDefaults(mPrefs);
    if (!mFolders.defaults.empty()) {
        if (auto factory = ReadListFile(mFolders.defaults + NameText(kFileNames, kPreferencesFileItem), false))
            ReadPreferences(mPrefs, *factory, this);
    }
    PreferencesChanged();
}

void TApplicationPreferences::ResetEphemerisColumns()
{
    mPrefs.mEphemerisColumns.clear();
    if (mProduct == nullptr || !mProduct->HasEphemerisGenerator())
        return;
    mPrefs.mEphemerisOption130 = false;
    mPrefs.mEphemerisOption131 = false;
    mPrefs.mEphemerisValue157 = 0.0;
    static const SEphemerisColumn kColumns[] = {
        {6705, 8, 10172, 2, true, true},  {6765, 8, 10172, 3, false, true}, {6700, 8, 10100, 4, false, true},
        {6760, 8, 10100, 1, false, true}, {510, 3, 10007, 10, true, true},  {511, 3, 10007, 9, true, true},
        {620, 3, 10007, 76, true, true},  {621, 3, 10007, 77, true, true},  {140, 0, 10084, 13, true, true},
        {400, 3, 10007, 3, true, true},   {300, 0, 10007, 6, false, true},  {305, 0, 10007, 7, false, true},
        {310, 0, 10007, 8, false, true},  {2705, 6, 10007, 12, false, true}, {1300, 4, 10007, 70, false, true},
        {2910, 6, 10007, 59, false, true}, {2911, 6, 10007, 85, false, true}};
    mPrefs.mEphemerisColumns.assign(std::begin(kColumns), std::end(kColumns));
}

// ---- What reading asks of the program ----

void TApplicationPreferences::NightVisionOn()
{
    if (mNightVisionSwitch) {
        mNightVisionSwitch(true, false);
        return;
    }
    // The red tint of the screen comes with the application's display code; until then the
    // switch is the record's flag.
    mPrefs.mNightVision = true;
}

void TApplicationPreferences::NightVisionOff(bool mayAsk)
{
    if (mNightVisionSwitch) {
        mNightVisionSwitch(false, mayAsk);
        return;
    }
    if (!mPrefs.mNightVision)
        return;
    if (mayAsk && DoAlert(1, kAlerts, LStr255(kAlerts, kNightVisionQuestion), LStr255(kAlerts, kNightVisionExplanation),
                          kNightVisionOffTitle, kAlertKeepTitle) != kAlertAnswerOK)
        return;
    mPrefs.mNightVision = false;
}

void TApplicationPreferences::ApplyNightVisionLevel(double level)
{
    TXApplication::RedFilterFade(level);
}

void TApplicationPreferences::ReleaseStarTextures()
{
    if (mReleaseStarTextures)
        mReleaseStarTextures();
}

void TApplicationPreferences::ReadHomeLocation(const TValueList& list)
{
    mHomeLocationList = &list;
    if (const auto& read = mParticipants.Slot(EPreferenceSlot::HomeLocation).read)
        read(list);
}

void TApplicationPreferences::RetimeScenes()
{
    if (mRetimeScenes)
        mRetimeScenes();
}

void TApplicationPreferences::PreferencesChanged()
{
    PublishPreferences(mPrefs);
    PortsChanged();
}

void TApplicationPreferences::PortsChanged()
{
    if (mDomePortsChanged)
        mDomePortsChanged(mPrefs.mServerPort, mPrefs.mClientPort);
}
