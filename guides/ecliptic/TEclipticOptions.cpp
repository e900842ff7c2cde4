// The ecliptic guides' identity, defaults, marks and commands.
#include "guides/ecliptic/TEclipticOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/base/TGuideOptionRow.h"

#include <memory>
#include <utility>

namespace {

constexpr TGuideOptionsBase::GuideCommand kCommands[] = {
    {5040, TGuideOptionsBase::kEquatorKey}, {5041, TGuideOptionsBase::kMeridianKey},
    {5042, TGuideOptionsBase::kGridKey}, {5043, TGuideOptionsBase::kPolesKey},
    {5044, TGuideOptionsBase::kThreeDKey}, {5061, TEclipticOptions::kEquinoxKey},
    {5062, TEclipticOptions::kSolsticeKey}, {5045, 0}};
constexpr int32_t kNothingCommand = 5012;
constexpr int32_t kMarkRowRank = 14150;

} // namespace

const GuideFamily TEclipticOptions::kFamily{kLayerID, 6, 20132, 4, &TProduct::GetEclipticOptionsPanelID, 1120,
                                            kCommands, int(sizeof kCommands / sizeof kCommands[0])};

void TEclipticOptions::ReadValueList(TValueList& values)
{
    TGuideFamilyOptions::ReadValueList(values);
    const bool equinoxes = mShowEquinoxes;
    const bool solstices = mShowSolstices;
    values.GetBool(GuideKey(kEquinoxKey), mShowEquinoxes);
    values.GetBool(GuideKey(kSolsticeKey), mShowSolstices);
    // The rows showing the marks hear of a change the base's message came too early for.
    if (equinoxes != mShowEquinoxes || solstices != mShowSolstices)
        BroadcastOptionsChanged();
}

void TEclipticOptions::WriteValueList(TValueList& values)
{
    TGuideFamilyOptions::WriteValueList(values);
    values.SetBool(GuideKey(kEquinoxKey), mShowEquinoxes, false);
    values.SetBool(GuideKey(kSolsticeKey), mShowSolstices, false);
}

void TEclipticOptions::ReadExtraStreamPart(LStream& part, int32_t version)
{
    mShowEquinoxes = false;
    mShowSolstices = false;
    if (version < kMarksVersion)
        return;
    mShowEquinoxes = part.ReadUInt8() != 0;
    mShowSolstices = part.ReadUInt8() != 0;
}

void TEclipticOptions::WriteStream(LStream& stream, int32_t version) const
{
    TGuideFamilyOptions::WriteStream(stream, version);
    if (version < kMarksVersion)
        return;
    stream.WriteUInt8(mShowEquinoxes ? 1 : 0);
    stream.WriteUInt8(mShowSolstices ? 1 : 0);
}

void TEclipticOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TGuideFamilyOptions::CopyFrom(situation, other);
    if (const auto* source = dynamic_cast<const TEclipticOptions*>(&other)) {
        mShowSolstices = source->mShowSolstices;
        mShowEquinoxes = source->mShowEquinoxes;
    }
    BroadcastOptionsChanged();
}

void TEclipticOptions::SetDefaults()
{
    static constexpr int32_t kCodes[4] = {4, 3, 8, 7};
    SetFamilyDefaults(RGBColor{0x0000, 0x6000, 0x0000}, RGBColor{0x0000, 0xBBBB, 0x0000}, kCodes);
}

void TEclipticOptions::SetCommonSpatialDefaults()
{
    TGuideFamilyOptions::SetCommonSpatialDefaults();
    mGridSecondColour = RGBColor{0x0000, 0x7A7A, 0x0000};
    mCircleSecondColour = RGBColor{0x0000, 0x3333, 0x0000};
    mThreeDGridSecondColour = mGridSecondColour;
    mShowEquinoxes = false;
    BroadcastOptionsChanged();
    mShowSolstices = false;
    BroadcastOptionsChanged();
}

bool TEclipticOptions::ArePolesVisible() const
{
    return TGuideFamilyOptions::ArePolesVisible() || mShowEquinoxes || mShowSolstices;
}

bool TEclipticOptions::GetKeyState(int16_t item, bool& outOn)
{
    if (item == kEquinoxKey || item == kSolsticeKey) {
        outOn = item == kEquinoxKey ? mShowEquinoxes : mShowSolstices;
        return true;
    }
    return TGuideFamilyOptions::GetKeyState(item, outOn);
}

void TEclipticOptions::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                                         bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    if (command == kNothingCommand)
        outEnabled = true;
    else
        TGuideFamilyOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TEclipticOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    if (command == kNothingCommand)
        return true;
    return TGuideFamilyOptions::ObeyCommand(situation, command);
}

void TEclipticOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                                      void* parentRow)
{
    static constexpr int16_t kReduced[][2] = {{kEquatorKey, 35}, {0, 0}};
    if (groupID == kBrowserID)
        for (const auto& [item, name] : {std::pair<int16_t, int16_t>{kEquinoxKey, 29}, {kSolsticeKey, 30}})
            browser.AddSettingRow(std::make_unique<TGuideOptionRow>(situation, this, item, LStr255(int16_t(10167), name),
                                                                    0, kMarkRowRank),
                                  parentRow);
    AddGuideRows(situation, *this, browser, groupID, parentRow,
                 GuideRowSet{kGroupID, 9, 14200, kGuideElementRows, kReduced});
}
