// The description of a bright star without a description file: sentences made from its data,
// each after the star's name, from the "Star ..." template files of the descriptions folder.

#include "stars/selection/THTSelection.h"

#include "stars/selection/TExtraSolarPlanetSelection.h"

#include "foundation/files/NamedTextFiles.h"

#include <memory>

namespace {

constexpr int16_t kTemplateNames = 10065;

enum Template { kGiants, kDwarfs, kMainSequence, kVariable, kMultiple, kVariableMultiple, kPlanetHost, kTemplates };
constexpr int16_t kTemplateItems[kTemplates] = {8, 9, 10, 11, 12, 13, 14};

// A template: read at its first use and kept for the run, or missing for the run.
struct SentenceTemplate {
    bool read = false;
    std::unique_ptr<char16_t[]> text;
    int32_t length = 0;
};

SentenceTemplate& TemplateOf(Template which)
{
    static SentenceTemplate templates[kTemplates];
    SentenceTemplate& t = templates[which];
    if (!t.read) {
        t.read = true;
        ReadWideTextFile(LStr255(kTemplateNames, kTemplateItems[which]), t.text, t.length, false);
        if (t.text == nullptr)
            t.length = 0;
    }
    return t;
}

} // namespace

int32_t THTSelection::GetLuminosityGroup() const
{
    double absolute = 0.0;
    bool known = false;
    const double c = mRecord.GetColourIndex(known);
    if (!mRecord.HasParallax() || !mRecord.GetAbsoluteMagnitude(absolute) || !known)
        return 0;
    if (8.2 * c - 4.1 - absolute > 0.0)
        return 1;
    if (absolute - 8.9 * c - 4.8 > 0.0)
        return 2;
    return 3;
}

void THTSelection::GetDescriptionText(SelectionSituation* situation, const char16_t*& outText, int32_t& outLength,
    bool preferLong)
{
    TSelection::GetDescriptionText(situation, outText, outLength, preferLong);
    if (mDescriptionMade || outLength != 0)
        return;
    mDescriptionMade = true;
    LStr255 name;
    GetDesignationText(name, 1);
    int32_t nameLength = 0;
    const std::unique_ptr<char16_t[]> wideName =
        AnsiToWide(reinterpret_cast<const char*>(name.ConstTextPtr() + 1), name.Length(), nameLength);
    auto sentence = [&](Template which) {
        const SentenceTemplate& t = TemplateOf(which);
        if (t.text != nullptr && t.length > 0)
            AppendDescription(t.text.get(), t.length, wideName.get(), nameLength);
    };
    if (dynamic_cast<const TExtraSolarPlanetSelection*>(this) != nullptr)
        sentence(kPlanetHost);
    switch (GetLuminosityGroup()) {
    case 1: sentence(kGiants); break;
    case 2: sentence(kDwarfs); break;
    case 3: sentence(kMainSequence); break;
    default: break;
    }
    const bool variable = mRecord.GetVariabilityClass() != 1;
    const bool multiple = mRecord.IsMultiple();
    if (variable && multiple) {
        sentence(kVariableMultiple);
    } else {
        if (variable)
            sentence(kVariable);
        if (multiple)
            sentence(kMultiple);
    }
    // The base keeps the made text as the selection's description from now on.
    TSelection::GetDescriptionText(situation, outText, outLength, preferLong);
}

bool THTSelection::HasDescription(SelectionSituation* situation)
{
    const char16_t* text = nullptr;
    int32_t length = 0;
    TSelection::GetDescriptionText(situation, text, length, false);
    if (length != 0)
        return true;
    double absolute = 0.0;
    bool known = false;
    mRecord.GetColourIndex(known);
    if (mRecord.HasParallax() && mRecord.GetAbsoluteMagnitude(absolute) && known)
        return true;
    return mRecord.GetVariabilityClass() != 1 || mRecord.IsMultiple();
}
