#pragma once
// The horizon options of a situation (class 'HoOp', handler number 10001, browser 1500): which
// horizon stands around an observer on a body (plain ground, the location's panorama, the
// location's three-dimensional scenery, the named panorama), how its ground is drawn (line only,
// opaque, see-through), the scenery pictures, the panorama names and, through the label options,
// the compass labels. Every planet layer owns one and the solar-system handler two. The menu
// commands (5001 horizon, 5000 edit mode, 5005 options, 4900/4901 save) are in
// HorizonOptionsCommands.cpp.

#include "bodies/dynamic/THorizonSettings.h"
#include "layers/options/TLabelOptions.h"

class TPlanetLocation;

class THorizonOptions : public TLabelOptions, public THorizonSettings
{
public:
    static constexpr FourCharCode kClassID = FourCC("HoOp");
    static constexpr int32_t kNumber = 10001;
    static constexpr int32_t kBrowserID = 1500;
    static constexpr int16_t kKeyList = 10095;
    static constexpr int16_t kAnimatedPanoramaItem = 11;
    static constexpr int32_t kLabelControlsGroup = 20316;
    // The first stream version that carries the whole horizon part and no legacy fields.
    static constexpr int32_t kFullRecordVersion = 21;

    // Horizon kinds and ground styles.
    static constexpr uint8_t kPlainGround = 0;
    static constexpr uint8_t kLocationPanorama = 1;
    static constexpr uint8_t kScenery = 2;
    static constexpr uint8_t kNamedPanorama = 3;
    static constexpr uint8_t kLineOnly = 0;
    static constexpr uint8_t kOpaqueGround = 1;
    static constexpr uint8_t kSeeThroughGround = 2;

    enum : int32_t {
        kEditModeCommand = 5000,
        kHorizonCommand = 5001,
        kOptionsCommand = 5005,
        kSaveProfileCommand = 4900,
        kSaveProfileAsCommand = 4901,
    };

    THorizonOptions();
    // The class registry's form: name and number come with ReadStream.
    explicit THorizonOptions(LStream* stream);
    ~THorizonOptions() override;

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    // Always the newest layout, whatever the version.
    void WriteStream(LStream& stream, int32_t version) const override;
    void SetScene(LayerScene* scene) override;
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
    void AttachToPanel(OptionsPanel& panel) override;
    int16_t GetPanelID() const override;
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    // Command 5001 takes the place of a layer toggle.
    int32_t GetToggleCommand() const override { return 0; }
    int32_t GetOptionsCommand() const override { return kOptionsCommand; }
    void GetLayerName(LString& outName) const override;
    void GetExtraName(LString& outName) const override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void SetDefaults() override;

    // The style drawn: 2 for a panorama whose stored style is 0, else the stored style.
    uint8_t GetHorizonStyle() const override;
    // Refuses style 0 for a panorama horizon (false, nothing changes).
    bool SetHorizonStyleChecked(uint8_t style);

    // ---- THorizonSettings ----
    uint8_t GetHorizonKind() const override { return mHorizonKind; }
    uint8_t GetStoredHorizonStyle() const override { return mHorizonStyle; }
    bool IsHorizonOn() const override { return IsOn(); }
    bool AreHorizonLabelsShown() const override { return AreLabelsVisible(); }
    bool ArePicturesShown() const override { return mPicturesShown; }
    bool WantsPictureShadows() const override { return mPictureShadowsShown; }
    bool PicturesAtNight() const override { return mPicturesAtNight; }

    void SetHorizonKind(uint8_t kind) { mHorizonKind = kind; }
    void SetStoredHorizonStyle(uint8_t style) { mHorizonStyle = style; }
    void SetPicturesShown(bool on) { mPicturesShown = on; }
    void SetPictureShadowsShown(bool on) { mPictureShadowsShown = on; }
    void SetPicturesAtNight(bool on) { mPicturesAtNight = on; }
    const LStr255& GetPanoramaName() const { return mPanoramaName; }
    void SetPanoramaName(const LString& name) { mPanoramaName = name; }
    const LStr255& GetSecondPanoramaName() const { return mSecondPanoramaName; }
    void SetSecondPanoramaName(const LString& name) { mSecondPanoramaName = name; }
    const LStr255& GetSavedPanoramaName() const { return mSavedPanoramaName; }
    void SetSavedPanoramaName(const LString& name) { mSavedPanoramaName = name; }
    // The location on a body of the associated scene (not owned; null when it is none).
    TPlanetLocation* GetPlanetLocation() const { return mPlanetLocation; }

    // The first panorama name of panorama list 0 for the defaults; false while there is no list
    // (the panoramas install it).
    using FirstPanoramaName = bool (*)(LStr255& outName);
    static void SetFirstPanoramaNameSource(FirstPanoramaName source);

private:
    void SetIdentity();

    TPlanetLocation* mPlanetLocation = nullptr; // not owned
    uint8_t mHorizonKind = kLocationPanorama;
    bool mPicturesShown = true;
    bool mPictureShadowsShown = true;
    bool mPicturesAtNight = false;
    LStr255 mPanoramaName;
    LStr255 mSavedPanoramaName; // neither stored nor copied
    LStr255 mSecondPanoramaName;
    uint8_t mHorizonStyle = kOpaqueGround;
};
