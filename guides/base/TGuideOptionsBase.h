#pragma once
// The settings the five coordinate-guide families share: five fading switches (grid, equator,
// meridian, poles, spatial guides), the grid density and colours, the spatial guides' colours and
// flags, the guide centre choice and the four label codes of the grid. Stored as a 188-byte part
// of the options' stream record after the label options, and in value lists under the keys of
// string list 10101 (read only when the list carries the options' marker 10091/3, from format 2
// on). Each family derives its options from this class and gives the defaults.

#include "layers/agents/TFadingBoolean.h"
#include "layers/options/TLabelOptions.h"

#include <cstdint>

class TGuideOptionsBase : public TLabelOptions
{
public:
    static constexpr int16_t kGuideKeyList = 10101;
    // The options browser the guide families add their rows to.
    static constexpr int32_t kBrowserID = 1000;
    // Bytes of the guide part of the stream record.
    static constexpr int32_t kStreamPartBytes = 188;

    // The key items of 10101.
    enum : int16_t {
        kGridKey = 1,
        kEquatorKey = 2,
        kMeridianKey = 3,
        kPolesKey = 4,
        kDensityKey = 5,
        kGridColourKey = 6,
        kCircleColourKey = 7,
        kThreeDKey = 8,
        kThreeDAxesKey = 9,
        kThreeDPlaneKey = 10,
        kThreeDGridColourKey = 11, // 11 to 18: the eight spatial colours
        kPositionGuidesKey = 19,
        kCurveLabelsKey = 22,
        kLongitudeCodeKey = 23, // 23 to 26: the four label codes
        kGridSecondColourKey = 29,
        kCircleSecondColourKey = 30,
        kCentreKey = 31,
        kTripodKey = 32,
    };

    explicit TGuideOptionsBase(int32_t menuGroup);
    TGuideOptionsBase(LStream* stream, int32_t menuGroup);
    ~TGuideOptionsBase() override;

    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    // A record whose guide part is cut short is refused (err_ReadPastEnd) before any guide
    // setting changes.
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    // Grid, equator, meridian or spatial guides on or still fading (the poles do not count).
    bool IsOn() const override;
    // The grid switch at once.
    void SetOn(bool on) override;
    // The names of the elements switched on, in the order grid, spatial, equator, meridian,
    // poles, separated by 10014/20.
    void GetExtraName(LString& outName) const override;
    // Switches whose state differs from the source's fade to it; the rest is copied as it is.
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    virtual bool ArePolesVisible() const { return mPolesSwitch.IsOnOrFading(); }

    // ---- The guides' options panel (TGuideOptionsPanel.cpp) ----
    // The selector 20120 and the controls of the family's sub-view (mPanelPageID); filling
    // them does not listen to their broadcasts, and a control's change acts at once without
    // fading, undo or 13000.
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;
    // The grid-style popup's item for a stored density (items 1-3 store 3-5).
    static int32_t GridStyleItem(uint8_t density);

    // The value-list marker of these options (10091/3) and the key of a guide item.
    LStr255 MarkerKey() const { return MakeKey(TOptions::kKeyList, 3); }
    LStr255 GuideKey(int16_t item) const { return MakeKey(kGuideKeyList, item); }
    // One undoable change of a switch through the situation: the marker and the item's state.
    void ApplySwitchUndoable(LayerSituation* situation, int16_t item, bool on);
    // The switch stored under a key item of 10101 (1-4, 8), else null.
    TFadingBoolean* SwitchOfKey(int16_t item);
    // The on state of the setting under a key item of 10101 (a switch's state, not its level);
    // false when the item is no setting of these options.
    virtual bool GetKeyState(int16_t item, bool& outOn);

    // Commands 5070-5074 turn one element off in every guide layer: each family acts on them and
    // reports them unhandled, so the situation offers them on to the next layer. The situation's
    // first guide layer turns it off in all of them as one undo step; options outside the
    // situation's layers turn off their own.
    static bool IsTurnOffCommand(int32_t command) { return command >= 5070 && command <= 5074; }
    void ObeyTurnOffCommand(LayerSituation* situation, int32_t command);

    // The fields shared by the families' defaults: the spatial colours and flags and the second
    // colours made from the grid and circle colours.
    virtual void SetCommonSpatialDefaults();
    // A family's defaults in their order: the label options' defaults, the four element
    // switches off at once (13000 after each), density 4 and the two colours, the spatial
    // guides off (13000) with their defaults, labels shown in 13 points in the guides' label
    // colours, the four label codes and a last 13000.
    void SetFamilyDefaults(const RGBColor& gridColour, const RGBColor& circleColour, const int32_t codes[4]);

    // A family's menu commands: each toggles the switch of its 10101 key item undoably; item 0
    // opens the options panel.
    struct GuideCommand {
        int32_t command;
        int16_t item;
    };
    // True when the command is one of the table's (its status filled in).
    bool FindGuideCommandStatus(const GuideCommand* table, int count, int32_t command, bool& outEnabled,
                                bool& outUsesMark, uint16_t& outMark);
    // True when the command is one of the table's or 5070-5074 (acted on); outHandled is false
    // for 5070-5074.
    bool ObeyGuideCommand(LayerSituation* situation, const GuideCommand* table, int count, int32_t command,
                          bool& outHandled);

    int32_t mPanelPageID = -1;
    int32_t mGridChoiceValue = -1;
    uint8_t mGridDensity = 4;
    RGBColor mGridColour{0, 0, 0};
    RGBColor mCircleColour{0, 0, 0};
    RGBColor mGridSecondColour{0, 0, 0};
    RGBColor mCircleSecondColour{0, 0, 0};
    bool mThreeDTripod = false;
    RGBColor mThreeDGridColour{0, 0, 0};
    RGBColor mThreeDGridSecondColour{0, 0, 0};
    RGBColor mXAxisColour{0, 0, 0};
    RGBColor mYAxisColour{0, 0, 0};
    RGBColor mZAxisColour{0, 0, 0};
    RGBColor mXAxisSecondColour{0, 0, 0};
    RGBColor mYAxisSecondColour{0, 0, 0};
    RGBColor mZAxisSecondColour{0, 0, 0};
    bool mThreeDCurveLabels = false;
    bool mThreeDPositionGuides = false;
    uint8_t mThreeDCentre = 0;
    bool mThreeDAxes = false;
    bool mThreeDPlane = true;
    int32_t mLongitudeLabelCode = 0;
    int32_t mLatitudeLabelCode = 0;
    int32_t mMeridianNameCode = 0;
    int32_t mEquatorNameCode = 0;
    TFadingBoolean mGridSwitch;
    TFadingBoolean mEquatorSwitch;
    TFadingBoolean mPolesSwitch;
    TFadingBoolean mThreeDSwitch;
    TFadingBoolean mMeridianSwitch;

protected:
    // Bytes a family stores after the guide part in a stream of the version, read in one block
    // with it (so a record cut short anywhere in them is refused before anything changes) and
    // handed to ReadExtraStreamPart.
    virtual int32_t GetExtraStreamBytes(int32_t version) const
    {
        (void)version;
        return 0;
    }
    virtual void ReadExtraStreamPart(LStream& part, int32_t version)
    {
        (void)part;
        (void)version;
    }

private:
    void InitGuideFields();
    void ReadGuidePart(LStream& part);
};
