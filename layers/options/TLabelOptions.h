#pragma once
// Options of a layer that writes names on the sky: the label font, two label colours, a
// labels-shown switch that fades (1 s), the labels command and the label controls of the
// options panel (pane ids 20060-20066 in the label control view).

#include "foundation/streams/StreamRecords.h"
#include "framework/draw/TFontFace.h"
#include "layers/options/TOptions.h"

class TLayerHandler;

// Labels shown or hidden.
constexpr int32_t msg_LabelsChanged = 21;

class TLabelOptions : public TOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("LOpt");
    static constexpr int16_t kKeyList = 10097;
    static constexpr int32_t kLabelsCommand = 5113;
    static constexpr int32_t kSmallestFontSize = 1;
    static constexpr int32_t kLargestFontSize = 512;
    static constexpr RGBColor kDefaultLabelColour{0xCCCC, 0xCCCC, 0xCCCC};
    static constexpr RGBColor kDefaultSecondLabelColour{0, 0, 0};

    enum : int32_t {
        kLabelsShownControl = 20060,
        kFontPopup = 20061,
        kStylePopup = 20062,
        kSizeCombo = 20063,
        kLabelColourSwatch = 20064,
        kSecondColourSwatch = 20065,
        kLabelsDependentPane = 20066,
    };

    explicit TLabelOptions(int32_t menuGroup);
    TLabelOptions(LStream* stream, int32_t menuGroup);
    ~TLabelOptions() override;

    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ListenToMessage(TMessage& message) override;
    FourCharCode GetClassID() const override { return kClassID; }
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    // The handler's third command, looked up once.
    int32_t GetLabelsCommand() const override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void SetDefaults() override;

    virtual bool GetLabelsShown() const { return mLabelsShown.GetState(); }
    // Shown, or still fading out.
    virtual bool AreLabelsVisible() const { return mLabelsShown.IsOnOrFading(); }
    // At once; message 21 when the state changes.
    virtual void SetLabelsShown(bool shown);

    // The name states of the label font: the reset face, the default face, a given name.
    static constexpr int16_t kFaceNameReset = 0;
    static constexpr int16_t kFaceNameDefault = 1;
    static constexpr int16_t kFaceNameExplicit = 2;

    TFontFace& GetFontFace() { return mFontFace; }
    const TFontFace& GetFontFace() const { return mFontFace; }
    const TFadingBoolean& GetLabelsSwitch() const { return mLabelsShown; }
    TFadingBoolean& GetLabelsSwitch() { return mLabelsShown; }
    const RGBColor& GetLabelColour() const { return mLabelColour; }
    const RGBColor& GetSecondLabelColour() const { return mSecondLabelColour; }
    void SetLabelColours(const RGBColor& first, const RGBColor& second);
    int32_t GetLabelViewID() const { return mLabelViewID; }
    void SetLabelViewID(int32_t paneID) { mLabelViewID = paneID; }

    static int32_t SaneFontSize(int32_t points);

protected:
    void InitLabelFields();
    // The name state read with a name: 1 default face, 0 reset, else explicit unless empty.
    void ApplyNameState(int16_t state, bool haveName);

    int32_t mLabelViewID = -1;
    RGBColor mLabelColour = kDefaultLabelColour;
    RGBColor mSecondLabelColour = kDefaultSecondLabelColour;
    TFontFace mFontFace;
    TFadingBoolean mLabelsShown;
    mutable TLayerHandler* mLabelsHandler = nullptr; // not owned
    mutable bool mHandlerLookedUp = false;
};
