#pragma once
// The constellation layer's options (class 'CoOp', name 10092/2, number 6000, browser group 5000):
// which parts are drawn (stick figures, boundaries, labels, illustrations) with their colours,
// line width and opacity, the chosen figure set (saved by name), the label form and the
// auto-identify switch. Their value-list keys (10104/1-15), the 14-part stream record, the
// constellation commands as undoable value-list changes, the browser rows and the panel 1140.

#include "layers/options/TLabelOptions.h"
#include "platform/quicktime/QuickDraw.h"

#include <memory>

class TConstellationDI;
class TPreferences;
class TRenderScene;

class TConstellationOptions : public TLabelOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("CoOp");
    static constexpr int32_t kLayerID = 6000;
    static constexpr int32_t kBrowserID = 5000;
    static constexpr int32_t kAutoIdentifyBrowserID = 5100;
    static constexpr int16_t kKeyList = 10104;
    static constexpr int16_t kPanelID = 1140;
    static constexpr int16_t kAutoIdentifyPanelID = 1141;
    static constexpr int16_t kUndoTexts = 54;
    // Items of string list 10104.
    enum : int16_t {
        kBoundariesKey = 1,
        kBoundaryColourKey,
        kBoundaryColour2Key,
        kStickFiguresKey,
        kStickFigureColourKey,
        kStickFigureColour2Key,
        kSecondAlternativeKey,
        kFirstAlternativeKey,
        kIllustrationsKey,
        kReservedKey,
        kOpacityKey,
        kFigureSetKey,
        kAutoIdentifyKey,
        kLabelFormKey,
        kLineWidthKey,
    };
    enum : int32_t {
        kOptionsCommand = 5014,
        kAutoIdentifyCommand = 5019,
        kFeetCommand = 6006,
        kStickFiguresCommand = 6007,
        kBoundariesCommand = 6008,
        kIllustrationsCommand = 6009,
        kConstellationLabelsCommand = 6010,
        kFiguresAndLabelsCommand = 6011,
        kFirstFigureSetCommand = 6013,
        kLastFigureSetCommand = 6043,
        kDeclinedCommand = 9007,
    };
    // Panel 1140's panes.
    enum : int32_t {
        kOnOffPane = 20000,
        kFigureSetPopup = 20001,
        kBoundariesPane = 20002,
        kIllustrationsPane = 20003,
        kOpacitySlider = 20004,
        kBoundaryColourSwatch = 20005,
        kStickFigureColourSwatch = 20006,
        kStickFigureColour2Swatch = 20007,
        kAutoIdentifyPane = 20008,
        kIdentifyLabelPane = 20009,
        kIdentifyBoundaryPane = 20010,
        kIdentifyStickFigurePane = 20011,
        kIdentifyIllustrationPane = 20012,
        kStickFiguresPane = 20013,
        kLabelView = 20014,
        kIllustrationSetPopup = 20015,
        kBoundaryColour2Swatch = 20020,
        kLabelFormControl = 20021,
        kAutoIdentifyDependent = 20022,
        kIllustrationsDependent = 20023,
        kLineWidthSlider = 20024,
    };
    // Beyond this distance from the Sun (AU) the illustrations cannot be switched on.
    static constexpr double kIllustrationDistance = 632397.34896953;
    static constexpr double kSmallestLineWidth = 0.1;
    static constexpr double kLargestLineWidth = 20.0;
    static constexpr int32_t kOpaque = 65536;

    TConstellationOptions();
    // The class registry's form: name and number come with ReadStream.
    explicit TConstellationOptions(LStream* stream);
    ~TConstellationOptions() override;

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    // A record cut short leaves these options as they were (the error passes to the reader).
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;
    int16_t GetPanelID() const override;
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                           bool& outUsesMark, uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    int32_t GetToggleCommand() const override { return 0; }
    int32_t GetOptionsCommand() const override { return 0; }
    int32_t GetLabelsCommand() const override { return kConstellationLabelsCommand; }
    // On while any part can be seen, fading out included; the layer switch plays no part.
    bool IsOn() const override;
    // The chosen figure set's display name (unchanged without one).
    void GetExtraName(LString& outName) const override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void SetDefaults() override;

    // A name of two characters or more chooses that set (0 when none has it); a shorter one the
    // standard set. Nothing without the data item.
    void SetFigureSetByName(const LString& name);
    void GetFigureSetName(LString& outName, LString* outDisplayName = nullptr) const;
    bool IsSecondAlternativeSetChosen() const;

    // The drawing colours made the port's foreground, inverted while the scene draws dark on
    // light; the label colour given back.
    void UseStickFigureColour(bool inverted) const;
    void UseBoundaryColour(bool inverted) const;
    RGBColor GetLabelColour(bool inverted) const;

    // What the plug-in call that turns constellation parts on and off asks: codes 800 (the
    // layer), 801 boundaries, 802 figures, 803 labels, 804 illustrations and 805 auto identify;
    // the part changes at once. False for another code.
    bool ApplyPluginItem(int32_t code, bool layerOn, bool itemOn);

    static double SaneLineWidth(double width);
    static int32_t SaneOpacity(double opacity);
    static int16_t SaneLabelForm(int32_t form);

    int32_t mIllustrationOpacity = 32768;
    int32_t mReservedSetting = 3;
    RGBColor mStickFigureColour{0x2DF6, 0x9415, 0xFFFF};
    RGBColor mBoundaryColour{0x4147, 0x4207, 0x4207};
    RGBColor mStickFigureColour2{0x7777, 0x7777, 0x7777};
    RGBColor mBoundaryColour2{0xBBBB, 0xBBBB, 0xBBBB};
    bool mAutoIdentify = false;
    int32_t mFigureSetID = 0;
    int16_t mLabelForm = 2;
    int16_t mIllustrationSet = 1; // the panel's choice; never saved or copied
    TFadingBoolean mStickFigures;
    TFadingBoolean mBoundaries;
    TFadingBoolean mIllustrations;
    double mStickFigureLineWidth = 1.0;

private:
    void InitFields();
    LStr255 Key(int16_t item) const { return MakeKey(kKeyList, item); }
    void ApplyUndoable(LayerSituation* situation, std::unique_ptr<TValueList> values,
                       int16_t undoItem);
    void ToggleUndoable(LayerSituation* situation, int16_t item, bool on);
};

// The program's constellation edition: the Ardent edition (letter 'k') has its own defaults.
bool IsArdentEdition();
