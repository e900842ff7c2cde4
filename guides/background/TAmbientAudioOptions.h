#pragma once
// The ambient sound of the sky background (class 'AaOp', name 10092/1, number 1000, browser
// group 1500): whether it plays, and which sound file of the data folder's ambient-sound folder
// (5001/29) it plays. The options' own on/off switch is the sound's. The usable sounds are the
// MP3 files of that folder that the movie layer opens, listed once per options object when its
// row is first made; their names (without extension) fill the program-wide menu 734 that the
// sound popups show. Command 5017 switches the sound as an undoable step.

#include "layers/options/TOptions.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/Menus.h"

#include <memory>
#include <vector>

class TAmbientAudioOptions : public TOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("AaOp");
    static constexpr int32_t kLayerID = 1000;
    static constexpr int32_t kGroupID = 1500;
    static constexpr int16_t kKeyList = 10094;
    static constexpr int16_t kOnKey = 15;
    static constexpr int16_t kFileKey = 16;
    static constexpr int32_t kSoundCommand = 5017;
    static constexpr int16_t kSoundMenuID = 734;
    static constexpr int32_t kPopupPane = 21420;
    static constexpr int32_t kOnOffPane = 21421;
    static constexpr int16_t kUndoItem = 79;

    TAmbientAudioOptions();
    // The class registry's form: name and number come with ReadStream.
    explicit TAmbientAudioOptions(LStream* stream);

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    // After the base record: the switch once more, then the file as volume, folder id and a
    // length-prefixed name. A record cut short raises the stream's error before anything changes.
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;
    int16_t GetPanelID() const override;
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    int32_t GetToggleCommand() const override { return 0; }
    void GetExtraName(LString& outName) const override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void SetDefaults() override;

    // Lists the usable sound files anew and makes a new menu 734 of their names; without the
    // folder the list stays empty. A file that fails while it is looked at is left out.
    void BuildSoundList();
    // The first listed file becomes the sound file (nothing changes without one).
    void SelectFirstSound();
    // The listed file of that display name (compared byte for byte, without extension).
    const FSSpec* FindListedSound(const LString& displayName) const;
    // The listed sound of the file's name (its folder does not count: a document made on another
    // machine names that machine's folder); null when none is. The list is built first when it
    // is not.
    const FSSpec* FindListedSound(const FSSpec& file);
    bool HasSoundList() const { return mSoundFiles != nullptr; }
    const std::vector<FSSpec>& GetSoundFiles() const;
    bool IsSoundOn() const { return mEnabled.GetState(); }
    // Switches the sound at once, no fade.
    void SetSoundImmediately(bool on);

    FSSpec mSoundFile{};

private:
    LStr255 Key(int16_t item) const { return MakeKey(kKeyList, item); }
    // Which menu item (1-based) shows the sound file's name; 0 when none does.
    int16_t MenuItemOfSoundFile() const;
    void SetOwnDefaults();

    std::unique_ptr<std::vector<FSSpec>> mSoundFiles; // null until first listed
};

// The names of the newest sound list, in list order (null before the first list). Popups made
// later show them.
MenuHandle GetAmbientSoundMenu();
// The ambient-sound folder's files are opened by the movie layer to see whether they play: true
// when this one does. Tests may replace the check.
using AmbientSoundCheck = bool (*)(const FSSpec& file);
void SetAmbientSoundCheck(AmbientSoundCheck check);
