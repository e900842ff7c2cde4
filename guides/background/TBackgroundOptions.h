#pragma once
// The sky background's options (class 'BaOp', name 10092/1, number 1000, browser group 1500):
// whether the daylight sky is drawn, whether local light pollution brightens the sky and how
// strongly, whether the distant sources' glow shows, and the black-sky shortcut. The options'
// own on/off switch stays off: the background draws whatever it says. Commands 5002 (daylight),
// 5015 and 5016 (local and distant light pollution) are undoable value-list changes.

#include "layers/options/TOptions.h"
#include "platform/quicktime/QuickDraw.h"

class TLocationSituation;

class TBackgroundOptions : public TOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("BaOp");
    static constexpr int32_t kLayerID = 1000;
    static constexpr int32_t kGroupID = 1500;
    static constexpr int16_t kKeyList = 10094;
    // Items of string list 10094.
    static constexpr int16_t kDaylightKey = 1;
    static constexpr int16_t kReservedKey = 2;
    static constexpr int16_t kLocalKey = 3;
    static constexpr int16_t kLevelKey = 4;
    static constexpr int16_t kDistantKey = 5;
    static constexpr int16_t kShortcutKey = 14;
    static constexpr int32_t kDaylightCommand = 5002;
    static constexpr int32_t kLocalCommand = 5015;
    static constexpr int32_t kDistantCommand = 5016;
    // The stream record after the class id: base 34 bytes, then 2 flags, a double, 3 switches.
    static constexpr int32_t kStreamBytes = 102;
    // Panes of the panel.
    static constexpr int32_t kLocalBox = 21401;
    static constexpr int32_t kLevelSlider = 21402;
    static constexpr int32_t kDistantBox = 21403;
    static constexpr int32_t kLocalPane = 21407;
    static constexpr int32_t kDistantPane = 21408;
    static constexpr int32_t kSourceList = 21409;
    static constexpr int32_t kAddButton = 21410;
    static constexpr int32_t kRemoveButton = 21411;

    TBackgroundOptions();
    // The class registry's form: name and number come with ReadStream.
    explicit TBackgroundOptions(LStream* stream);

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    int16_t GetPanelID() const override;
    int32_t GetToggleCommand() const override { return 0; }
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void SetDefaults() override;
    // Group 1500: the daylight, local light-pollution and distant group rows; group 7300: one
    // row per distant source, in the list's order.
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
    // The panel (1117): the local switch 21401 (pane 21407 enabled while on), the level slider
    // 21402, the distant switch 21403 (pane 21408 enabled while on); the source list 21409 and
    // its add and remove buttons 21410 and 21411 through the source-list service, disabled
    // without it. The panel's changes are at once, without fades or undo.
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;

    // Switches daylight at once, 13000 when it changed.
    void SetDaylight(bool on);
    // The glow of local light pollution for the situation's observer: (5000, 3000, 1000) at full
    // strength, faded by the switch and out between 1000 and 10000 m; black off the Earth.
    RGBColor GetLightPollutionColour(TLocationSituation* situation) const;
    // The naked-eye limit that local light pollution leaves: 6.5 without, 3.0 at full strength.
    double GetPollutedLimitingMagnitude() const;

    TFadingBoolean mDaylight;
    TFadingBoolean mLocalLightPollution;
    double mLightPollutionLevel = 0.5;
    TFadingBoolean mDistantLightPollution;
    bool mReservedFlag = true;
    bool mBlackSkyShortcut = false;

private:
    void SetOwnDefaults();
    LStr255 Key(int16_t item) const { return MakeKey(kKeyList, item); }
    void ToggleUndoable(LayerSituation* situation, int16_t item, bool on, int16_t undoItem);
};
