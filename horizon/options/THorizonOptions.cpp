// The horizon options record: defaults, the stream record, the value-list keys, copying, the
// style query and the names.
#include "horizon/options/THorizonOptions.h"

#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/OptionsPanel.h"
#include "layers/options/OwnPanelControls.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

namespace {

constexpr int16_t kOptionsNames = 10092;
constexpr int16_t kHorizonName = 14;
constexpr int16_t kLayerNames = 10261;
constexpr int16_t kHorizonLayerName = 1;
constexpr int16_t kPanoramaNames = 10161;
constexpr int16_t kPanoramaCategory = 10;
constexpr char kArdentEdition = 'k';

enum : int16_t {
    kStyleKey = 1,
    kPicturesKey = 2,
    kShadowsKey = 4,
    kNightKey = 5,
    kKindKey = 6,
    kPanoramaKey = 7,
    kSecondPanoramaKey = 10,
};

THorizonOptions::FirstPanoramaName sFirstPanoramaName = nullptr;

// A byte key: the low 8 bits of the decimal number; an absent or empty value keeps the field.
void ReadByte(const TValueList& values, const LStr255& key, uint8_t& ioValue)
{
    LStr255 text;
    if (!values.GetString(key, text) || text.Length() == 0)
        return;
    int32_t number = 0;
    if (values.GetLong(key, number))
        ioValue = uint8_t(uint32_t(number) & 0xFFu);
}

// "Yes" is true and anything else false; an absent or empty value keeps the field.
void ReadYes(const TValueList& values, const LStr255& key, bool& ioValue)
{
    LStr255 text;
    if (!values.GetString(key, text) || text.Length() == 0)
        return;
    ioValue = LString::CompareBytes(text.Chars(), "Yes", text.Length(), 3) == 0;
}

void ReadName(const TValueList& values, const LStr255& key, LStr255& ioName)
{
    LStr255 text;
    if (values.GetString(key, text) && text.Length() != 0)
        ioName = text;
}

} // namespace

void THorizonOptions::SetFirstPanoramaNameSource(FirstPanoramaName source)
{
    sFirstPanoramaName = source;
}

THorizonOptions::THorizonOptions() : TLabelOptions(kBrowserID)
{
    SetIdentity();
}

THorizonOptions::THorizonOptions(LStream* stream) : TLabelOptions(stream, kBrowserID) {}

THorizonOptions::~THorizonOptions() = default;

void THorizonOptions::SetIdentity()
{
    SetNameAndNumber(kNumber, LStr255(kOptionsNames, kHorizonName));
}

void THorizonOptions::SetDefaults()
{
    TLabelOptions::SetDefaults();
    mFontFace.SetSize(12);
    mFontFace.SetName(LStr255("Verdana"));
    mFontFace.SetStyle(2); // italic
    const TProduct* product = GetProduct(true);
    const RGBColor first = product != nullptr ? product->GetDefaultLabelColour() : RGBColor{0x2727, 0xA4A4, 0xFFFF};
    SetLabelColours(first, mSecondLabelColour);
    if (product != nullptr && product->GetEditionLetter() == kArdentEdition) {
        mFontFace.SetStyle(1); // bold
        mFontFace.SetSize(14);
        mFontFace.SetName(LStr255("Arial"));
    }
    SetOn(true);
    SetLabelsShown(true);
    mHorizonStyle = kOpaqueGround;
    mPicturesShown = true;
    mPictureShadowsShown = true;
    mPicturesAtNight = false;
    mHorizonKind = kLocationPanorama;
    LStr255 first0;
    if (sFirstPanoramaName != nullptr && sFirstPanoramaName(first0))
        mPanoramaName = first0;
}

// ---- The stream record ----

void THorizonOptions::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    stream.WriteUInt8(mHorizonStyle);
    stream.WriteBool(mPicturesShown);
    stream.WriteBool(mPictureShadowsShown);
    stream.WriteBool(mPicturesAtNight);
    stream.WriteUInt8(mHorizonKind);
    stream.WritePString(mPanoramaName);
    stream.WritePString(mSecondPanoramaName);
}

void THorizonOptions::ReadStream(LStream& stream, int32_t version)
{
    TLabelOptions::ReadStream(stream, version);
    if (version < kFullRecordVersion) {
        // Older records carry fields after the label part that nothing uses any more.
        if (version >= 3) {
            LStr255 dropped;
            stream.ReadPString(dropped);
            stream.ReadSInt32();
            stream.ReadSInt16();
        }
        if (version >= 6) {
            stream.ReadUInt16();
            stream.ReadUInt16();
            stream.ReadUInt16();
        }
        if (version >= 8)
            stream.ReadBool();
    }
    SetIdentity();
    // The horizon part must be there before any of it is taken.
    RequireBytes(stream, version >= kFullRecordVersion ? 7 : 3);
    mHorizonStyle = stream.ReadUInt8();
    mPicturesShown = stream.ReadBool();
    mPictureShadowsShown = stream.ReadBool();
    mPicturesAtNight = false;
    mHorizonKind = kLocationPanorama;
    if (version >= kFullRecordVersion) {
        mPicturesAtNight = stream.ReadBool();
        mHorizonKind = stream.ReadUInt8();
        stream.ReadPString(mPanoramaName);
        stream.ReadPString(mSecondPanoramaName);
    }
}

// ---- The value list ----

void THorizonOptions::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    values.SetUnsignedChar(MakeKey(kKeyList, kStyleKey), mHorizonStyle, false);
    values.SetBool(MakeKey(kKeyList, kPicturesKey), mPicturesShown, false);
    values.SetBool(MakeKey(kKeyList, kShadowsKey), mPictureShadowsShown, false);
    values.SetBool(MakeKey(kKeyList, kNightKey), mPicturesAtNight, false);
    values.SetUnsignedChar(MakeKey(kKeyList, kKindKey), mHorizonKind, false);
    values.SetString(MakeKey(kKeyList, kPanoramaKey), mPanoramaName, false);
    values.SetString(MakeKey(kKeyList, kSecondPanoramaKey), mSecondPanoramaName, false);
}

void THorizonOptions::ReadValueList(TValueList& values)
{
    TLabelOptions::ReadValueList(values);
    ReadByte(values, MakeKey(kKeyList, kStyleKey), mHorizonStyle);
    ReadYes(values, MakeKey(kKeyList, kPicturesKey), mPicturesShown);
    ReadYes(values, MakeKey(kKeyList, kShadowsKey), mPictureShadowsShown);
    ReadYes(values, MakeKey(kKeyList, kNightKey), mPicturesAtNight);
    ReadByte(values, MakeKey(kKeyList, kKindKey), mHorizonKind);
    ReadName(values, MakeKey(kKeyList, kPanoramaKey), mPanoramaName);
    ReadName(values, MakeKey(kKeyList, kSecondPanoramaKey), mSecondPanoramaName);
    if (mHorizonStyle > kSeeThroughGround)
        mHorizonStyle = kOpaqueGround;
    const LStr255 animated(kKeyList, kAnimatedPanoramaItem);
    if (LString::CompareBytes(mPanoramaName.Chars(), animated.Chars(), mPanoramaName.Length(), animated.Length()) == 0)
        mHorizonKind = kNamedPanorama;
}

// ---- Copying, the style, the names ----

void THorizonOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TLabelOptions::CopyFrom(situation, other);
    const auto* source = dynamic_cast<const THorizonOptions*>(&other);
    if (source == nullptr)
        return;
    mHorizonStyle = source->mHorizonStyle;
    mPicturesShown = source->mPicturesShown;
    mPictureShadowsShown = source->mPictureShadowsShown;
    mPicturesAtNight = source->mPicturesAtNight;
    mHorizonKind = source->mHorizonKind;
    mPanoramaName = source->mPanoramaName;
    mSecondPanoramaName = source->mSecondPanoramaName;
}

uint8_t THorizonOptions::GetHorizonStyle() const
{
    if (mHorizonKind == kLocationPanorama && mHorizonStyle == kLineOnly)
        return kSeeThroughGround;
    return mHorizonStyle;
}

bool THorizonOptions::SetHorizonStyleChecked(uint8_t style)
{
    if (mHorizonKind == kLocationPanorama && style == kLineOnly)
        return false;
    mHorizonStyle = style;
    return true;
}

void THorizonOptions::GetLayerName(LString& outName) const
{
    outName = LStr255(kLayerNames, kHorizonLayerName);
}

void THorizonOptions::GetExtraName(LString& outName) const
{
    outName = mPanoramaName;
    if (const TLanguageTranslator* translator = GetLayerTranslator()) {
        LStr255 translated;
        if (translator->Translate(LStr255(kPanoramaNames, kPanoramaCategory), mPanoramaName, translated))
            outName = translated;
    }
}

int16_t THorizonOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->GetHorizonOptionsPanelID() : 1115;
}

// ---- The scene, the browser row and the panel ----

void THorizonOptions::SetScene(LayerScene* scene)
{
    TLabelOptions::SetScene(scene);
    auto* sky = dynamic_cast<TScene*>(scene);
    TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
    if (situation != nullptr)
        mPlanetLocation = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
    else
        mPlanetLocation = GetDefaultPlanetLocation();
}

void THorizonOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                                     void* parentRow)
{
    if (groupID != kBrowserID)
        return;
    if (LListener* row = browser.AddOptionRow(kBrowserID, situation, this, 8000, parentRow))
        AddListener(row);
}

void THorizonOptions::AttachToPanel(OptionsPanel& panel)
{
    using own_controls::Kind;
    SetLabelViewID(kLabelControlsGroup);
    TLabelOptions::AttachToPanel(panel);
    own_controls::ListenTo(panel, *this,
                           {{20300, Kind::Control}, {20301, Kind::PopupButton}, {20315, Kind::Slider},
                            {FourCC("HoCt"), Kind::Control}, {20313, Kind::Control},
                            {FourCC("ClCt"), Kind::Control}, {20314, Kind::Control}, {20302, Kind::Control},
                            {20303, Kind::Control}, {20312, Kind::Control}, {20317, Kind::Control},
                            {20304, Kind::Control}, {20305, Kind::Control}, {20306, Kind::Control},
                            {20308, Kind::Control}, {20310, Kind::Control}, {20309, Kind::Control}});
}
