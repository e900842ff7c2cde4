// The equatorial guides' identity, defaults and commands.
#include "guides/equatorial/TEquatorialOptions.h"

#include "guides/base/TGuideOptionRow.h"

namespace {

constexpr TGuideOptionsBase::GuideCommand kCommands[] = {
    {5030, TGuideOptionsBase::kEquatorKey}, {5031, TGuideOptionsBase::kMeridianKey},
    {5032, TGuideOptionsBase::kGridKey}, {5033, TGuideOptionsBase::kPolesKey},
    {5034, TGuideOptionsBase::kThreeDKey}, {5035, 0}};

} // namespace

const GuideFamily TEquatorialOptions::kFamily{kLayerID, 5, 20131, 3, &TProduct::GetEquatorialOptionsPanelID, 1119,
                                              kCommands, int(sizeof kCommands / sizeof kCommands[0])};

void TEquatorialOptions::SetDefaults()
{
    static constexpr int32_t kCodes[4] = {1, 2, 6, 5};
    SetFamilyDefaults(RGBColor{0x5555, 0x0000, 0x0000}, RGBColor{0xCCCC, 0x0000, 0x0000}, kCodes);
}

void TEquatorialOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID, void* parentRow)
{
    static constexpr int16_t kReduced[][2] = {{4, 36}, {1, 37}, {0, 0}};
    AddGuideRows(situation, *this, browser, groupID, parentRow,
                 GuideRowSet{kGroupID, 8, 14100, kGuideElementRows, kReduced});
}
