// The supergalactic guides' identity, defaults and commands.
#include "guides/supergalactic/TExtragalacticOptions.h"

#include "framework/draw/MarkedLabels.h"
#include "guides/base/TGuideOptionRow.h"

namespace {

constexpr TGuideOptionsBase::GuideCommand kCommands[] = {
    {5080, TGuideOptionsBase::kEquatorKey}, {5081, TGuideOptionsBase::kMeridianKey},
    {5082, TGuideOptionsBase::kGridKey}, {5083, TGuideOptionsBase::kPolesKey},
    {5084, TGuideOptionsBase::kThreeDKey}, {5085, 0}};

} // namespace

const GuideFamily TExtragalacticOptions::kFamily{kLayerID, 23, 20134, 6, &TProduct::GetExtragalacticOptionsPanelID,
                                                 1124, kCommands, int(sizeof kCommands / sizeof kCommands[0])};

void TExtragalacticOptions::SetDefaults()
{
    static constexpr int32_t kCodes[4] = {4, 3, 14, 13};
    SetFamilyDefaults(RGBColor{0x7878, 0x5858, 0x0F0F}, RGBColor{0xB8B8, 0xA2A2, 0x0000}, kCodes);
}

void TExtragalacticOptions::SetCommonSpatialDefaults()
{
    TGuideFamilyOptions::SetCommonSpatialDefaults();
    mThreeDGridColour = RGBColor{0x1515, 0xBEBE, 0xC7C7};
    mThreeDGridSecondColour = mThreeDGridColour;
    InvertColorLightness(mThreeDGridSecondColour);
    mThreeDTripod = true;
    mThreeDCentre = 5;
}

void TExtragalacticOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                                           void* parentRow)
{
    AddGuideRows(situation, *this, browser, groupID, parentRow,
                 GuideRowSet{kGroupID, 11, 14400, kGuideElementRows, nullptr});
}
