// The interface theme and its description file.
#include "ui/themes/TTheme.h"

#include "foundation/valuelist/TValueList.h"
#include "ui/themes/ThemeHost.h"

#include <charconv>
#include <string_view>

namespace {
constexpr int16_t kKeyIdentifier = 92;
constexpr int16_t kKeyName = 93;
constexpr int16_t kKeyFlag94 = 94;
constexpr int16_t kKeyFirstPair = 95;
constexpr int16_t kKeyUsesAlternate = 107;
constexpr int16_t kKeyAlternateText = 108;
constexpr int16_t kKeyAlternateFill = 109;

// A colour of up to three decimal numbers, red, green and blue, separated by commas with blanks
// around each ignored: only the components present and well formed change, up to the first one
// that is not a number.
void ReadPartialColour(const TValueList& values, int16_t key, RGBColor& ioColour)
{
    LStr255 text;
    if (!values.GetStringRes(kThemeKeyList, key, text))
        return;
    std::string_view rest(text.Chars(), text.Length());
    uint16_t* components[3] = {&ioColour.red, &ioColour.green, &ioColour.blue};
    for (uint16_t* component : components) {
        const size_t comma = rest.find(',');
        std::string_view field = rest.substr(0, comma);
        while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
            field.remove_prefix(1);
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
            field.remove_suffix(1);
        uint32_t number = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
        if (field.empty() || error != std::errc() || end != field.data() + field.size() || number > 65535)
            return;
        *component = uint16_t(number);
        if (comma == std::string_view::npos)
            return;
        rest.remove_prefix(comma + 1);
    }
}
} // namespace

TTheme::TTheme() : mName("Empty") {}

TTheme::~TTheme() = default;

void TTheme::ReadFromValueList(TValueList& values)
{
    values.GetShortRes(kThemeKeyList, kKeyIdentifier, mID);
    LStr255 name;
    if (values.GetStringRes(kThemeKeyList, kKeyName, name) && name.Length() != 0)
        mName = name;
    values.GetBoolRes(kThemeKeyList, kKeyFlag94, mKey94Flag);
    for (int16_t pair = 0; pair < 6; ++pair) {
        ReadPartialColour(values, int16_t(kKeyFirstPair + 2 * pair), mPairs[pair][0]);
        ReadPartialColour(values, int16_t(kKeyFirstPair + 2 * pair + 1), mPairs[pair][1]);
    }
    values.GetBoolRes(kThemeKeyList, kKeyUsesAlternate, mUsesAlternateColours);
    ReadPartialColour(values, kKeyAlternateText, mAlternateText);
    ReadPartialColour(values, kKeyAlternateFill, mAlternateFill);
}

RGBColor TTheme::PairColour(int pair) const
{
    const bool alternate = mUsesAlternateColours || GetThemeHost().redNightVision();
    return mPairs[pair][alternate ? 1 : 0];
}
