#include "stars/catalogue/TStellarDIMixIn.h"

#include "foundation/strings/LString.h"

namespace {

constexpr int16_t kLetterCodes = 10050;
constexpr int16_t kLetterNames = 10051;
constexpr int16_t kLongConstellations = 10056;
constexpr int16_t kShortConstellations = 10055;
constexpr int16_t kGenitiveConstellations = 10058;
constexpr int32_t kGreekLetters = 24;
constexpr int32_t kConstellations = 88;

bool IsBlankAt(const LString& text, int32_t position)
{
    return position < 1 || position > text.Length() || text[uint8_t(position)] == ' ';
}

// The first place (1-based) where the word stands with a blank or the text's edge before it and
// where after(next position) holds; 0 when nowhere.
template <typename After> int32_t FindWord(const LString& text, const LString& word, After after)
{
    if (word.Length() == 0)
        return 0;
    for (int32_t start = 1; start + word.Length() - 1 <= text.Length();) {
        const int32_t at = text.Find(word, uint8_t(start));
        if (at == 0)
            return 0;
        if (IsBlankAt(text, at - 1) && after(at + word.Length()))
            return at;
        start = at + 1;
    }
    return 0;
}

} // namespace

void TStellarDIMixIn::ParseBayerAndConstellation(LString& ioText, LString& outLetter, uint8_t& outConstellation)
{
    outLetter.AssignBytes("", 0);
    outConstellation = 0;
    for (int32_t i = 1; i <= kGreekLetters; ++i) {
        LStr255 name(kLetterNames, int16_t(i));
        name.MakeUpperAnsi();
        const int32_t at = FindWord(ioText, name, [&](int32_t next) {
            return next > ioText.Length() || ioText[uint8_t(next)] == ' ' ||
                   (ioText[uint8_t(next)] >= '0' && ioText[uint8_t(next)] <= '9');
        });
        if (at == 0)
            continue;
        const LStr255 code(kLetterCodes, int16_t(i));
        if (code.Length() > 0)
            outLetter.AppendChar(char(code[1]));
        int32_t end = at + name.Length();
        while (end <= ioText.Length() && ioText[uint8_t(end)] != ' ') {
            outLetter.AppendChar(char(ioText[uint8_t(end)]));
            ++end;
        }
        ioText.Remove(uint8_t(at), uint8_t(end - at));
        break;
    }
    bool found = false;
    for (int32_t j = 1; j <= kConstellations && !found; ++j) {
        for (int16_t list : {kLongConstellations, kShortConstellations, kGenitiveConstellations}) {
            LStr255 name(list, int16_t(j));
            name.MakeUpperAnsi();
            const int32_t at = FindWord(ioText, name, [&](int32_t next) { return IsBlankAt(ioText, next); });
            if (at == 0)
                continue;
            ioText.Remove(uint8_t(at), name.Length());
            outConstellation = uint8_t(99 + j);
            found = true;
            break;
        }
    }
    ioText.TrimLeadingSpaces();
    ioText.TrimTrailingSpaces();
}
