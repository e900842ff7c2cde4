// The ambient sound's options: stored forms, command 5017, the list of usable sounds and the
// sound popup of the options panel.
#include "guides/background/TAmbientAudioOptions.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "guides/background/TAmbientAudioItem.h"
#include "guides/background/TBackgroundLayer.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/LayerSituation.h"
#include "layers/options/OptionsPanel.h"
#include "platform/quicktime/movies/Movies.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cstring>

namespace {

constexpr int16_t kFolderList = 5001;
constexpr int16_t kFolderItem = 29;
// The record after the base's: the switch (18 bytes), volume, folder id and the name's length.
constexpr int32_t kOwnFixedBytes = 18 + 4 + 4 + 1;
constexpr int32_t kBaseBytes = 18 + 8 + 8;

MenuHandle sAmbientSoundMenu = nullptr;

bool OpensAsMovie(const FSSpec& file)
{
    int16_t refNum = 0;
    if (OpenMovieFile(&file, &refNum, fsRdPerm) != noErr)
        return false;
    Movie movie = nullptr;
    const OSErr err = NewMovieFromFile(&movie, refNum, nullptr, nullptr, newMovieActive, nullptr);
    CloseMovieFile(refNum);
    const bool sound = err == noErr && MovieHasSound(movie);
    DisposeMovie(movie);
    return sound;
}

AmbientSoundCheck sSoundCheck = OpensAsMovie;

bool IsMP3FileType(OSType type) { return type == FourCC(".mp3"); }

LStr255 DisplayNameOf(const FSSpec& file)
{
    LStr255 name;
    GetFSSpecDisplayName(file, name, true);
    return name;
}

bool SameBytes(const LString& a, const LString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.ConstTextPtr() + 1, b.ConstTextPtr() + 1, a.Length()) == 0;
}

const std::vector<FSSpec>& NoSounds()
{
    static const std::vector<FSSpec> sNone;
    return sNone;
}

} // namespace

MenuHandle GetAmbientSoundMenu() { return sAmbientSoundMenu; }

void SetAmbientSoundCheck(AmbientSoundCheck check) { sSoundCheck = check != nullptr ? check : OpensAsMovie; }

TAmbientAudioOptions::TAmbientAudioOptions() : TOptions(kGroupID)
{
    SetNameAndNumber(kLayerID, LStr255(int16_t(10092), int16_t(1)));
    SetOwnDefaults();
}

TAmbientAudioOptions::TAmbientAudioOptions(LStream* stream) : TOptions(stream, kGroupID) { SetOwnDefaults(); }

void TAmbientAudioOptions::SetOwnDefaults()
{
    SetOnOffControlID(kOnOffPane);
    mEnabled.SetImmediately(false);
    mSoundFile.name[0] = 0;
}

void TAmbientAudioOptions::SetDefaults()
{
    TOptions::SetDefaults();
    SetOn(false);
    mEnabled.SetImmediately(false);
    mSoundFile.name[0] = 0; // volume and folder stay
}

void TAmbientAudioOptions::SetSoundImmediately(bool on)
{
    if (mEnabled.SetImmediately(on))
        BroadcastOptionsChanged();
}

// ---- Stored forms ----

void TAmbientAudioOptions::ReadValueList(TValueList& values)
{
    TOptions::ReadValueList(values);
    bool on = false;
    if (values.GetBool(Key(kOnKey), on))
        mEnabled.SetImmediately(on);
    FSSpec file{};
    if (values.GetFSSpec(Key(kFileKey), file))
        mSoundFile = file;
}

void TAmbientAudioOptions::WriteValueList(TValueList& values)
{
    TOptions::WriteValueList(values);
    values.SetBool(Key(kOnKey), mEnabled.GetState(), false);
    values.SetFSSpec(Key(kFileKey), mSoundFile, false);
}

void TAmbientAudioOptions::ReadStream(LStream& stream, int32_t version)
{
    // The whole record, the name's bytes too, must be there before anything changes.
    RequireBytes(stream, kBaseBytes + kOwnFixedBytes);
    uint8_t head[kBaseBytes + kOwnFixedBytes] = {};
    stream.PeekData(head, int32_t(sizeof head));
    const uint8_t length = head[sizeof head - 1];
    RequireBytes(stream, kBaseBytes + kOwnFixedBytes + length);
    TOptions::ReadStream(stream, version);
    SetNameAndNumber(kLayerID, LStr255(int16_t(10092), int16_t(1)));
    mEnabled.ReadStream(stream);
    mEnabled.SetFadeTime(SaneFadeTime(mEnabled.GetFadeTime()));
    const auto volume = int16_t(stream.ReadSInt32());
    const int32_t folderId = stream.ReadSInt32();
    stream.ReadUInt8();
    unsigned char bytes[256] = {};
    stream.ReadBlock(bytes, length);
    LStr255 name;
    name.AssignBytes(bytes, length);
    FSSpec file{};
    if (length > 0)
        FSSpecFromStoredParts(volume, folderId, name, file);
    mSoundFile = file;
}

void TAmbientAudioOptions::WriteStream(LStream& stream, int32_t version) const
{
    TOptions::WriteStream(stream, version);
    mEnabled.WriteStream(stream);
    stream.WriteSInt32(mSoundFile.volume);
    stream.WriteSInt32(mSoundFile.parentFolderId);
    stream.WritePString(mSoundFile.name);
}

void TAmbientAudioOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TOptions::CopyFrom(situation, other);
    const auto* source = dynamic_cast<const TAmbientAudioOptions*>(&other);
    if (source == nullptr)
        return;
    mEnabled.SetImmediately(source->mEnabled.GetState());
    mSoundFile = source->mSoundFile;
}

// ---- Names, panel and commands ----

int16_t TAmbientAudioOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(true);
    return product != nullptr ? product->GetAmbientAudioOptionsPanelID() : int16_t(1142);
}

void TAmbientAudioOptions::GetExtraName(LString& outName) const
{
    const LStr255 name = DisplayNameOf(mSoundFile);
    outName = name;
    if (const TLanguageTranslator* translator = GetLayerTranslator()) {
        LStr255 translated;
        if (translator->Translate(LStr255(kKeyList, kFileKey), name, translated))
            outName = translated;
    }
}

void TAmbientAudioOptions::FindCommandStatus(LayerSituation*, int32_t command, bool& outEnabled, bool& outUsesMark,
                                             uint16_t& outMark, LStr255&)
{
    outEnabled = false;
    if (command != kSoundCommand)
        return;
    outEnabled = true;
    outUsesMark = false;
    outMark = mEnabled.GetState() ? kCheckMark : 0;
}

bool TAmbientAudioOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    if (command != kSoundCommand)
        return false;
    if (situation != nullptr) {
        auto values = std::make_unique<TValueList>(true, 2);
        values->SetBool(Key(kOnKey), !mEnabled.GetState(), false);
        situation->ApplyValuesUndoableByIds(std::move(values), 11000, kUndoItem);
    }
    return true;
}

// ---- The sound list ----

void TAmbientAudioOptions::BuildSoundList()
{
    if (sAmbientSoundMenu != nullptr)
        DisposeMenu(sAmbientSoundMenu);
    sAmbientSoundMenu = NewMenu(kSoundMenuID, nullptr);
    auto files = std::make_unique<std::vector<FSSpec>>();
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    if (LocateSubfolderRes(kDataFolder, kFolderList, kFolderItem, false, volume, folderId, path)) {
        std::vector<FSSpec> entries;
        ListFolderFiles(volume, folderId, path, entries);
        const LStr255 hidden(int16_t(10068), int16_t(3));
        for (const FSSpec& entry : entries) {
            try {
                bool usable = false;
                if (!IsMP3FileType(GetFileTypeByExtension(entry, usable)) || !usable || !sSoundCheck(entry))
                    continue;
                files->push_back(entry);
                const LStr255 name = DisplayNameOf(entry);
                if (!SameBytes(name, hidden))
                    AppendMenuItemText(sAmbientSoundMenu, name.ConstTextPtr());
            } catch (...) {
                // A file that fails while it is looked at is left out; the walk goes on.
            }
        }
    }
    mSoundFiles = std::move(files);
}

const std::vector<FSSpec>& TAmbientAudioOptions::GetSoundFiles() const
{
    return mSoundFiles != nullptr ? *mSoundFiles : NoSounds();
}

void TAmbientAudioOptions::SelectFirstSound()
{
    if (mSoundFiles != nullptr && !mSoundFiles->empty())
        mSoundFile = mSoundFiles->front();
}

const FSSpec* TAmbientAudioOptions::FindListedSound(const LString& displayName) const
{
    for (const FSSpec& file : GetSoundFiles())
        if (SameBytes(DisplayNameOf(file), displayName))
            return &file;
    return nullptr;
}

const FSSpec* TAmbientAudioOptions::FindListedSound(const FSSpec& file)
{
    if (mSoundFiles == nullptr)
        BuildSoundList();
    if (file.name[0] == 0)
        return nullptr;
    LStr255 name;
    GetFSSpecDisplayName(file, name, false);
    for (const FSSpec& listed : *mSoundFiles) {
        LStr255 listedName;
        GetFSSpecDisplayName(listed, listedName, false);
        if (SameBytes(listedName, name))
            return &listed;
    }
    return nullptr;
}

int16_t TAmbientAudioOptions::MenuItemOfSoundFile() const
{
    if (sAmbientSoundMenu == nullptr || mSoundFile.name[0] == 0)
        return 0;
    const LStr255 name = DisplayNameOf(mSoundFile);
    const int16_t count = CountMenuItems(sAmbientSoundMenu);
    for (int16_t item = 1; item <= count; ++item) {
        Str255 text;
        GetMenuItemText(sAmbientSoundMenu, item, text);
        if (SameBytes(LStr255(text), name))
            return item;
    }
    return 0;
}

// ---- Browser row and panel ----

void TAmbientAudioOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                                          void* parentRow)
{
    if (groupID != kGroupID)
        return;
    if (mSoundFiles == nullptr)
        BuildSoundList();
    if (mSoundFiles->empty())
        return;
    browser.AddSettingRow(std::make_unique<TAmbientAudioItem>(situation, this), parentRow);
}

void TAmbientAudioOptions::AttachToPanel(OptionsPanel& panel)
{
    TOptions::AttachToPanel(panel);
    if (PanelControl* popup = panel.FindPaneByID(kPopupPane))
        if (popup->GetKind() == PanelControl::Kind::PopupButton)
            popup->AddListener(this);
}

void TAmbientAudioOptions::UpdatePanel(OptionsPanel& panel)
{
    TOptions::UpdatePanel(panel);
    PanelControl* popup = panel.FindPaneByID(kPopupPane);
    if (popup == nullptr || popup->GetKind() != PanelControl::Kind::PopupButton)
        return;
    const bool wasListening = IsListening();
    StopListening();
    popup->Enable(true);
    if (const int16_t item = MenuItemOfSoundFile(); item > 0)
        popup->SetValue(item);
    if (wasListening)
        StartListening();
}

void TAmbientAudioOptions::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != kPopupPane) {
        TOptions::ListenToMessage(message);
        return;
    }
    auto* scene = dynamic_cast<TScene*>(GetScene());
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    auto* popup = static_cast<PanelControl*>(message.GetData2());
    if (popup != nullptr && situation != nullptr) {
        LStr255 chosen;
        popup->GetText(chosen);
        if (const FSSpec* found = FindListedSound(chosen)) {
            if (auto* layer = dynamic_cast<TBackgroundLayer*>(situation->FindLayerById(kLayerID))) {
                const FSSpec file = *found;
                layer->CloseSoundIfFileChanges(file);
                mSoundFile = file;
                layer->UpdateAmbientSound(situation);
            }
        }
    }
    if (scene != nullptr)
        scene->ForceRedraw();
}
