// The local guides' identity, defaults and commands.
#include "guides/local/TLocalOptions.h"

#include "astro/location/TLocation.h"
#include "guides/base/TGuideOptionRow.h"
#include "skyview/situation/TSituation.h"

namespace {

constexpr TGuideOptionsBase::GuideCommand kCommands[] = {
    {5020, TGuideOptionsBase::kEquatorKey}, {5021, TGuideOptionsBase::kMeridianKey},
    {5022, TGuideOptionsBase::kGridKey}, {5023, TGuideOptionsBase::kPolesKey},
    {5024, TGuideOptionsBase::kThreeDKey}, {5025, 0}};
constexpr int32_t kNothingCommand = 5013;

} // namespace

const GuideFamily TLocalOptions::kFamily{kLayerID, 4, 20130, 2, &TProduct::GetLocalOptionsPanelID, 1118, kCommands,
                                         int(sizeof kCommands / sizeof kCommands[0])};

void TLocalOptions::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                                      bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    if (command == kNothingCommand)
        outEnabled = true;
    else
        TGuideFamilyOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
    // Away from a body's surface there is no horizon to guide by.
    if (auto* sky = dynamic_cast<TSituation*>(situation))
        if (TLocation* observer = sky->GetLocation(); observer != nullptr && observer->GetKind() != kLocationKindPlanet)
            outEnabled = false;
}

bool TLocalOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    if (command == kNothingCommand)
        return true;
    return TGuideFamilyOptions::ObeyCommand(situation, command);
}

void TLocalOptions::SetDefaults()
{
    static constexpr int32_t kCodes[4] = {4, 3, 12, 11};
    SetFamilyDefaults(RGBColor{0x4444, 0x4444, 0x4444}, RGBColor{0x8888, 0x8888, 0x8888}, kCodes);
}

void TLocalOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID, void* parentRow)
{
    static constexpr int16_t kReduced[][2] = {{3, 39}, {4, 38}, {1, 46}, {0, 0}};
    static constexpr int16_t kElements[][2] = {{2, 19}, {3, 18}, {4, 17}, {1, 20}, {0, 0}};
    AddGuideRows(situation, *this, browser, groupID, parentRow, GuideRowSet{kGroupID, 7, 14000, kElements, kReduced});
}
