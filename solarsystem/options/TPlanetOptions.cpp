#include "solarsystem/options/TPlanetOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"

namespace {

constexpr int16_t kOptionNames = 10092;
constexpr int16_t kPlanetOptionsName = 15;
constexpr int16_t kDefaultPanel = 1103;
constexpr int16_t kDoubleDigits = 18;
constexpr RGBColor kLabelColour{0xF0F0, 0x6464, 0x4848};
constexpr RGBColor kSecondLabelColour{0x0000, 0x0000, 0x0000};
constexpr int32_t kLabelFontSize = 14;
constexpr int32_t kLabelFontStyle = 3; // bold and italic

} // namespace

TPlanetOptions::TPlanetOptions() : TLabelOptions(kOptionsGroup)
{
    SetIdentity();
    SetDefaults();
}

TPlanetOptions::TPlanetOptions(LStream* stream) : TLabelOptions(stream, kOptionsGroup) {}

void TPlanetOptions::SetIdentity()
{
    SetNameAndNumber(kHandlerID, LStr255(kOptionNames, kPlanetOptionsName));
}

void TPlanetOptions::SetDefaults()
{
    TLabelOptions::SetDefaults();
    SetOn(true);
    SetLabelsShown(false);
    mFontFace.SetSize(kLabelFontSize);
    mFontFace.SetName(LStr255("Verdana"));
    mFontFace.SetNameState(kFaceNameExplicit);
    mFontFace.SetStyle(kLabelFontStyle);
    mSettings = SPlanetOptionSettings();
    mLabelColour = kLabelColour;
    mSecondLabelColour = kSecondLabelColour;
    BroadcastOptionsChanged();
}

void TPlanetOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TLabelOptions::CopyFrom(situation, other);
    if (const auto* source = dynamic_cast<const TPlanetOptions*>(&other))
        mSettings = source->mSettings;
    BroadcastOptionsChanged();
}

int16_t TPlanetOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->GetPlanetOptionsPanelID() : kDefaultPanel;
}

void TPlanetOptions::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                                       bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    if (command == kPathOptionsCommand) {
        outEnabled = true;
        return;
    }
    TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TPlanetOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    if (command == kPathOptionsCommand) {
        OpenPanel(situation, kPathOptionsPanel);
        return true;
    }
    return TLabelOptions::ObeyCommand(situation, command);
}

// ---------------------------------------------------------------------------------------------
// The stream form: the label options' part, then the planet part of 79 bytes.

void TPlanetOptions::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    const SPlanetOptionSettings& s = mSettings;
    for (bool flag : {s.nameLabels, s.bodyMarkers, s.surfaceGuides, s.latLongGrid, s.surfaceGuideLabels,
                      s.primeMeridian, s.equator, s.poleMarkers})
        stream.WriteBool(flag);
    stream.WriteSInt8(kPlanetPartVersion);
    stream.WriteBool(s.targets);
    stream.WriteBool(s.pathMarks);
    stream.WriteBool(s.pathTimeLabels);
    stream.WriteSInt16(s.pathMarkInterval);
    stream.WriteRGBColor(s.horizonPathColour);
    stream.WriteRGBColor(s.skyPathColour);
    stream.WriteBool(s.pathReservedFlag);
    stream.WriteBool(s.otherBodyLabels);
    stream.WriteBool(s.labelMagnitudeLimitOn);
    stream.WriteDouble(s.labelMagnitudeLimit);
    stream.WriteBool(s.pathLines);
    stream.WriteSInt16(s.magnitudeBoost);
    stream.WriteRGBColor(s.horizonPathDimColour);
    stream.WriteRGBColor(s.skyPathDimColour);
    stream.WriteBool(s.pathTimesInUT);
    stream.WriteDouble(s.darkSideBrightness);
    stream.WriteBool(s.darkSideHidden);
    stream.WriteBool(s.dimMinorMoons);
    stream.WriteBool(s.locationMarkers);
    stream.WriteBool(s.homeLocationMarker);
    stream.WriteRGBColor(s.locationMarkerColour);
    stream.WriteBool(s.unlimitedPaths);
    stream.WriteBool(s.surfaceFeatureOutlines);
    stream.WriteRGBColor(s.surfaceFeatureOutlineColour);
}

void TPlanetOptions::ReadStream(LStream& stream, int32_t version)
{
    TLabelOptions::ReadStream(stream, version);
    SetIdentity();
    RequireBytes(stream, kPlanetPartBytes);
    SPlanetOptionSettings s = mSettings;
    for (bool* flag : {&s.nameLabels, &s.bodyMarkers, &s.surfaceGuides, &s.latLongGrid, &s.surfaceGuideLabels,
                       &s.primeMeridian, &s.equator, &s.poleMarkers})
        *flag = stream.ReadBool();
    (void)stream.ReadSInt8(); // the planet settings' version: one form only
    s.targets = stream.ReadBool();
    s.pathMarks = stream.ReadBool();
    s.pathTimeLabels = stream.ReadBool();
    s.pathMarkInterval = stream.ReadSInt16();
    stream.ReadRGBColor(s.horizonPathColour);
    stream.ReadRGBColor(s.skyPathColour);
    s.pathReservedFlag = stream.ReadBool();
    s.otherBodyLabels = stream.ReadBool();
    s.labelMagnitudeLimitOn = stream.ReadBool();
    s.labelMagnitudeLimit = stream.ReadDouble();
    s.pathLines = stream.ReadBool();
    s.magnitudeBoost = stream.ReadSInt16();
    stream.ReadRGBColor(s.horizonPathDimColour);
    stream.ReadRGBColor(s.skyPathDimColour);
    s.pathTimesInUT = stream.ReadBool();
    s.darkSideBrightness = stream.ReadDouble();
    s.darkSideHidden = stream.ReadBool();
    s.dimMinorMoons = stream.ReadBool();
    s.locationMarkers = stream.ReadBool();
    s.homeLocationMarker = stream.ReadBool();
    stream.ReadRGBColor(s.locationMarkerColour);
    s.unlimitedPaths = stream.ReadBool();
    s.surfaceFeatureOutlines = stream.ReadBool();
    stream.ReadRGBColor(s.surfaceFeatureOutlineColour);
    mSettings = s;
    BroadcastOptionsChanged();
}

// ---------------------------------------------------------------------------------------------
// The value-list form: the label options' keys, then the planet keys of list 10105.

void TPlanetOptions::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    const SPlanetOptionSettings& s = mSettings;
    auto flag = [&](int16_t item, bool value) { values.SetBool(MakeKey(kKeyList, item), value, false); };
    auto colour = [&](int16_t item, const RGBColor& value) { values.SetColor(MakeKey(kKeyList, item), value, false); };
    auto number = [&](int16_t item, double value) {
        values.SetDouble(MakeKey(kKeyList, item), value, 1, kDoubleDigits, false);
    };
    auto shortNumber = [&](int16_t item, int16_t value) { values.SetShort(MakeKey(kKeyList, item), value, false); };
    flag(1, s.nameLabels);
    flag(2, s.bodyMarkers);
    flag(3, s.surfaceGuides);
    flag(4, s.latLongGrid);
    flag(5, s.surfaceGuideLabels);
    flag(6, s.primeMeridian);
    flag(7, s.equator);
    flag(8, s.poleMarkers);
    flag(12, s.targets);
    flag(19, s.pathMarks);
    flag(20, s.pathTimeLabels);
    flag(31, s.pathTimesInUT);
    flag(21, s.pathLines);
    shortNumber(22, s.pathMarkInterval);
    colour(23, s.horizonPathColour);
    colour(24, s.horizonPathDimColour);
    colour(25, s.skyPathColour);
    colour(26, s.skyPathDimColour);
    flag(39, s.unlimitedPaths);
    flag(27, s.otherBodyLabels);
    flag(28, s.labelMagnitudeLimitOn);
    number(35, s.labelMagnitudeLimit);
    shortNumber(29, s.magnitudeBoost);
    number(32, s.darkSideBrightness);
    flag(33, s.darkSideHidden);
    flag(34, s.dimMinorMoons);
    flag(36, s.locationMarkers);
    flag(37, s.homeLocationMarker);
    colour(38, s.locationMarkerColour);
    flag(40, s.surfaceFeatureOutlines);
    colour(41, s.surfaceFeatureOutlineColour);
}

void TPlanetOptions::ReadValueList(TValueList& values)
{
    TLabelOptions::ReadValueList(values);
    SPlanetOptionSettings& s = mSettings;
    auto flag = [&](int16_t item, bool& value) { values.GetBool(MakeKey(kKeyList, item), value); };
    auto colour = [&](int16_t item, RGBColor& value) { values.GetColor(MakeKey(kKeyList, item), value); };
    auto number = [&](int16_t item, double& value) { values.GetDouble(MakeKey(kKeyList, item), value); };
    auto shortNumber = [&](int16_t item, int16_t& value) { values.GetShort(MakeKey(kKeyList, item), value); };
    flag(1, s.nameLabels);
    flag(2, s.bodyMarkers);
    flag(3, s.surfaceGuides);
    flag(4, s.latLongGrid);
    flag(5, s.surfaceGuideLabels);
    flag(6, s.primeMeridian);
    flag(7, s.equator);
    flag(8, s.poleMarkers);
    flag(12, s.targets);
    flag(19, s.pathMarks);
    flag(20, s.pathTimeLabels);
    flag(31, s.pathTimesInUT);
    flag(21, s.pathLines);
    shortNumber(22, s.pathMarkInterval);
    colour(23, s.horizonPathColour);
    colour(24, s.horizonPathDimColour);
    colour(25, s.skyPathColour);
    colour(26, s.skyPathDimColour);
    flag(27, s.otherBodyLabels);
    flag(28, s.labelMagnitudeLimitOn);
    number(35, s.labelMagnitudeLimit);
    shortNumber(29, s.magnitudeBoost);
    flag(39, s.unlimitedPaths);
    int16_t olderDarkSide = 0; // the older form of the night-side switch
    shortNumber(30, olderDarkSide);
    number(32, s.darkSideBrightness);
    const bool hasDarkSideHidden = values.GetBool(MakeKey(kKeyList, 33), s.darkSideHidden);
    if (!hasDarkSideHidden && olderDarkSide == 1)
        s.darkSideHidden = true;
    flag(34, s.dimMinorMoons);
    flag(36, s.locationMarkers);
    flag(37, s.homeLocationMarker);
    colour(38, s.locationMarkerColour);
    flag(40, s.surfaceFeatureOutlines);
    colour(41, s.surfaceFeatureOutlineColour);
    BroadcastOptionsChanged();
}
