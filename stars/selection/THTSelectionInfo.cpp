// The bright-star selection's information rows as the info panel and the hover block show them:
// the star's own rows after the common ones, fixed texts for what does not change and live rows
// (distance from the observer, place from the Sun) that ask the selection each time.

#include "stars/selection/THTSelection.h"

#include "stars/selection/BrightStarInfo.h"

#include "astro/TTime.h"
#include "astro/location/TStaticAtom.h"
#include "foundation/text/DistanceFormat.h"
#include "layers/selection/TSelectionAtom.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint16_t kStarFieldOrder[] = {1300, 160, 165, 150, 155, 1301, 2750, 2710, 2505, 2510, 2730, 2740, 2720,
    2500, 1320, 1325, 7100, 7110, 7120};
constexpr double kMetresPerLightYear = 9460529681687062.0;
constexpr uint8_t kAutomaticUnit = 1;
constexpr int16_t kInfoTexts = 10007;
constexpr int16_t kMissingItem = 28;

} // namespace

void THTSelection::AddInfoFields(SelectionSituation* situation, TArray<TInfoAtom*>& rows)
{
    TSelection::AddInfoFields(situation, rows);
    for (uint16_t fieldID : kStarFieldOrder)
        FormatInfoField(fieldID, situation, rows);
}

void THTSelection::FormatInfoField(uint16_t fieldID, SelectionSituation* situation, TArray<TInfoAtom*>& rows)
{
    std::vector<StarInfoRow> made;
    const auto& own = BrightStarInfoFieldIDs();
    if (std::find(own.begin(), own.end(), fieldID) == own.end()) {
        TSelection::FormatInfoField(fieldID, situation, rows);
        return;
    }
    if (!MakeBrightStarInfoRow(*this, fieldID, made) || made.empty())
        return;
    const StarInfoRow& row = made.front();
    if (row.live)
        rows.AddItem(new TSelectionAtom(fieldID, row.section, row.label, this, situation));
    else
        rows.AddItem(new TStaticAtom(fieldID, row.section, row.label, row.value));
}

void THTSelection::GetInfoFieldValue(int32_t fieldID, SelectionSituation* situation, LString& outText,
    TInfoAtom* row) const
{
    switch (fieldID) {
    case 1300: {
        const double metres = GetDistance(situation);
        if (metres == -1.0)
            outText.AssignString(LStr255(kInfoTexts, kMissingItem));
        else
            FormatDistance(metres, 0, outText, kAutomaticUnit);
        return;
    }
    case 7100:
    case 7110:
    case 7120: {
        // The direction moved to the shown date, whatever the star layer's switch says.
        auto* timed = dynamic_cast<TSituation*>(situation);
        TCartesian direction;
        mRecord.GetDirectionAt(direction, 0, timed != nullptr ? timed->GetTime().GetCenturiesTT() : 0.0);
        double lightYears = 0.0;
        if (!mRecord.GetDistance(lightYears)) {
            outText.AssignString(LStr255(kInfoTexts, kMissingItem));
            return;
        }
        const double component = fieldID == 7100 ? direction.x : fieldID == 7110 ? direction.y : direction.z;
        FormatDistance(component * lightYears * kMetresPerLightYear, 0, outText, kAutomaticUnit);
        return;
    }
    default:
        TSelection::GetInfoFieldValue(fieldID, situation, outText, row);
    }
}
