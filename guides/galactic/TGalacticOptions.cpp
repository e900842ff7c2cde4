// The galactic guides' identity, defaults and commands.
#include "guides/galactic/TGalacticOptions.h"

#include "guides/base/TGuideOptionRow.h"

namespace {

constexpr TGuideOptionsBase::GuideCommand kCommands[] = {
    {5050, TGuideOptionsBase::kEquatorKey}, {5051, TGuideOptionsBase::kMeridianKey},
    {5052, TGuideOptionsBase::kGridKey}, {5053, TGuideOptionsBase::kPolesKey},
    {5054, TGuideOptionsBase::kThreeDKey}, {5055, 0}};

} // namespace

const GuideFamily TGalacticOptions::kFamily{kLayerID, 7, 20133, 5, &TProduct::GetGalacticOptionsPanelID, 1121,
                                            kCommands, int(sizeof kCommands / sizeof kCommands[0])};

void TGalacticOptions::SetDefaults()
{
    static constexpr int32_t kCodes[4] = {4, 3, 10, 9};
    SetFamilyDefaults(RGBColor{0x4444, 0x2222, 0x9999}, RGBColor{0x5555, 0x5858, 0xC5C5}, kCodes);
}

void TGalacticOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID, void* parentRow)
{
    AddGuideRows(situation, *this, browser, groupID, parentRow,
                 GuideRowSet{kGroupID, 10, 14300, kGuideElementRows, nullptr});
}
