#pragma once
// The on-screen information's options (class 'InOp', name 10092/12, number 60000, browser group
// 1000, label controls 20912): which read-outs the column shows, its corner, the compass, "only
// while scrolling" and a title text of at most 9999 characters in a block of its own. Stored in
// streams (versions 6, 9, 21 and 29 add fields) and in value lists under 10102, the title in
// parts of 80 characters; edited in panel 1130 (panes 20920-20938), by the browser's rows and by
// the plug-in codes 700-716.

#include "framework/product/InfoOptionsAdjustment.h"
#include "layers/options/TLabelOptions.h"

#include <cstdint>
#include <memory>

class TInfoOptions : public TLabelOptions, public InfoOptionsAdjustment
{
public:
    static constexpr FourCharCode kClassID = FourCC("InOp");
    static constexpr int32_t kLayerID = 60000;
    static constexpr int32_t kMenuGroup = 1000;
    static constexpr int32_t kLabelView = 20912;
    static constexpr int16_t kKeyList = 10102;
    static constexpr int32_t kToggleCommand = 6000;
    // The title's block: a zero-ended text of at most kTitleBlock - 1 bytes.
    static constexpr int32_t kTitleBlock = 10000;
    // Characters of the title in one value-list part.
    static constexpr int32_t kTitlePart = 80;

    // Key items of 10102.
    enum : int16_t {
        kLocalTimeKey = 1,
        kUniversalTimeKey = 2,
        kSiderealTimeKey = 3,
        kJulianDateKey = 4,
        kGazeKey = 5,
        kLocationKey = 6,
        kCompassKey = 7,
        kViewCentreKey = 8,
        kFieldOfViewKey = 9,
        kDirectionMarkerKey = 10,
        kLimitingMagnitudeKey = 11,
        kCornerKey = 12,
        kElevationKey = 13,
        kCentreGazeKey = 14,
        kOnlyWhileScrollingKey = 27,
        kShowTitleKey = 28,
        kTitlePartKey = 29,
        kSpareKey = 30,
        kDistancesKey = 31,
    };

    // Panes of panel 1130.
    enum : int32_t {
        kOnlyWhileScrollingPane = 20920,
        kLocationPane = 20921,
        kCompassPane = 20922,
        kDirectionMarkerPane = 20923,
        kElevationPane = 20924,
        kSparePane = 20925,
        kDistancesPane = 20926,
        kJulianDatePane = 20927,
        kLocalTimePane = 20928,
        kSiderealTimePane = 20929,
        kUniversalTimePane = 20930,
        kLimitingMagnitudePane = 20931,
        kGazePane = 20932,
        kViewCentrePane = 20933,
        kFieldOfViewPane = 20934,
        kFirstCornerPane = 20935, // corners 0 to 3 on 20935 to 20938
        kLastCornerPane = 20938,
    };

    // Results of ApplyPluginItem.
    static constexpr int32_t kPluginDone = 0;
    static constexpr int32_t kPluginUnknownItem = -5;

    TInfoOptions();
    // The class registry's form: name and number come with ReadStream.
    explicit TInfoOptions(LStream* stream);
    ~TInfoOptions() override;

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;
    int16_t GetPanelID() const override;
    int32_t GetToggleCommand() const override { return kToggleCommand; }
    void GetLayerName(LString& outName) const override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void SetDefaults() override;

    // The plug-in's item codes: 701-710, 715 and 716 set one switch, 711-714 the corner 0, 1, 3,
    // 2; 700 sets nothing. kPluginUnknownItem for any other code.
    int32_t ApplyPluginItem(int32_t code, bool on);

    // The title: null when there is none.
    const char* GetTitleText() const { return mTitleText.get(); }
    bool HasTitleText() const { return mTitleText != nullptr && mTitleText[0] != 0; }
    // At most kTitleBlock - 1 bytes are kept; null or empty keeps an empty block.
    void SetTitleText(const char* text);

    // ---- Edition adjustments ----
    void SetInfoShown(bool on) override { SetOn(on); }
    void SetInfoFont(const LString& faceName, int32_t size) override;
    void SetInfoTextColour(const RGBColor& colour) override { mLabelColour = colour; }
    void ClearDisplaySwitches() override;
    void SetShowDistances(bool on) override { mShowDistances = on; }
    int16_t GetInfoCorner() const override { return mCorner; }

    bool mShowOnlyWhileScrolling = true;
    bool mShowLocation = false;
    bool mShowCompass = true;
    bool mShowElevation = false;
    bool mShowJulianDate = false;
    bool mShowLocalTime = false;
    bool mShowSiderealTime = false;
    bool mShowLimitingMagnitude = false;
    bool mShowUniversalTime = false;
    bool mShowGaze = true;
    bool mShowViewCentre = false;
    bool mShowFieldOfView = false;
    int16_t mCorner = 1;
    bool mShowDirectionMarker = false;
    bool mCentreGazeLine = false;
    bool mSpareFlag = false;
    bool mShowDistances = false;
    bool mShowTitle = false;

private:
    LStr255 Key(int16_t item) const { return MakeKey(kKeyList, item); }
    LStr255 TitlePartKey(int32_t part) const;
    char* MakeTitleBlock();
    void ReadTitleParts(TValueList& values);
    void WriteTitleParts(TValueList& values) const;
    // The switch of a pane of 20920-20934, null for others.
    bool* SwitchOfPane(int32_t paneID);

    std::unique_ptr<char[]> mTitleText; // a kTitleBlock-byte block, or null
};

// The file name of the document whose saved state is being applied, without its extension;
// false while none is (or it has no file). The documents install it.
using AppliedDocumentNameHook = bool (*)(LString& outName);
void SetAppliedDocumentNameHook(AppliedDocumentNameHook hook);
