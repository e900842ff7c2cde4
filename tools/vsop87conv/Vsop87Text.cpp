// The strict reader of the package's VSOP87D modules and the writers of the builder's inputs.

#include "tools/vsop87conv/Vsop87Text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vsop87 {

const std::array<const char*, 8> kPlanetNames = {"mercury", "venus",  "earth",  "mars",
                                                 "jupiter", "saturn", "uranus", "neptune"};

const int32_t kSeriesCounts[8][3][6] = {
    {{1380, 839, 395, 153, 28, 13}, {818, 494, 230, 53, 15, 10}, {1215, 711, 326, 119, 18, 10}},
    {{367, 215, 70, 9, 5, 5}, {210, 133, 59, 15, 5, 4}, {330, 180, 63, 7, 3, 2}},
    {{559, 341, 142, 22, 11, 5}, {184, 99, 49, 11, 5, 0}, {526, 292, 139, 27, 10, 3}},
    {{1217, 686, 310, 129, 36, 15}, {441, 287, 130, 41, 11, 5}, {1118, 596, 313, 111, 28, 9}},
    {{760, 369, 191, 109, 45, 10}, {249, 141, 81, 42, 12, 5}, {745, 381, 190, 98, 46, 9}},
    {{1152, 642, 321, 148, 68, 27}, {500, 260, 111, 58, 26, 11}, {1205, 639, 342, 157, 64, 28}},
    {{947, 426, 151, 46, 7, 1}, {283, 154, 60, 16, 2, 0}, {1124, 514, 192, 55, 11, 0}},
    {{423, 183, 57, 15, 2, 1}, {172, 82, 25, 9, 1, 1}, {607, 250, 72, 22, 7, 0}},
};

namespace {

const char* const kVariableNames[3] = {"L", "B", "R"};

class Reader {
public:
    Reader(std::string_view text, const char* planet) : mText(text), mPlanet(planet) {}

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw FormatError(mPlanet + ", line " + std::to_string(mLine) + ": " + what);
    }

    // The next token: a word, a number, a quoted string or one punctuation character; empty
    // at the end of the text.
    std::string_view Next()
    {
        SkipBlanks();
        if (mAt >= mText.size())
            return {};
        const size_t start = mAt;
        const char c = mText[mAt];
        if (c == '"') {
            const size_t end = mText.find('"', mAt + 1);
            if (end == std::string_view::npos || mText.substr(mAt, end - mAt).find('\n') !=
                                                     std::string_view::npos)
                Fail("a string is not closed");
            mAt = end + 1;
        } else if (std::strchr("{}[]:,;=", c) != nullptr) {
            ++mAt;
        } else if (IsWordChar(c)) {
            while (mAt < mText.size() && IsWordChar(mText[mAt]))
                ++mAt;
        } else {
            Fail(std::string("stray character '") + c + "'");
        }
        return mText.substr(start, mAt - start);
    }
    std::string_view Peek()
    {
        const size_t at = mAt;
        const int line = mLine;
        const std::string_view token = Next();
        mAt = at;
        mLine = line;
        return token;
    }
    void Expect(std::string_view wanted)
    {
        const std::string_view token = Next();
        if (token != wanted)
            Fail("expected '" + std::string(wanted) + "', found '" + std::string(token) + "'");
    }
    // A number; NaN only where allowNaN (the value is then NaN).
    double Number(bool& outNaN)
    {
        const std::string_view token = Next();
        outNaN = token == "NaN";
        if (outNaN)
            return std::numeric_limits<double>::quiet_NaN();
        double value = 0.0;
        const char* end = token.data() + token.size();
        const auto result = std::from_chars(token.data(), end, value);
        if (token.empty() || result.ec != std::errc() || result.ptr != end ||
            !std::isfinite(value) || token.find_first_of("iInN") != std::string_view::npos)
            Fail("'" + std::string(token) + "' is not a number");
        return value;
    }

private:
    static bool IsWordChar(char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '.' || c == '-' || c == '+' || c == '_';
    }
    void SkipBlanks()
    {
        while (mAt < mText.size() &&
               (mText[mAt] == ' ' || mText[mAt] == '\t' || mText[mAt] == '\r' ||
                mText[mAt] == '\n')) {
            if (mText[mAt] == '\n')
                ++mLine;
            ++mAt;
        }
    }

    std::string_view mText;
    std::string mPlanet;
    size_t mAt = 0;
    int mLine = 1;
};

// One variable's object of powers: { "0": [rows], "1": [rows], ... }.
void ReadVariable(Reader& reader, std::array<std::vector<Term>, 6>& outSeries)
{
    reader.Expect("{");
    int lastPower = -1;
    while (true) {
        const std::string_view key = reader.Next();
        if (key.size() != 3 || key[0] != '"' || key[1] < '0' || key[1] > '5' || key[2] != '"')
            reader.Fail("expected a power \"0\" to \"5\", found '" + std::string(key) + "'");
        int power = key[1] - '0';
        if (power <= lastPower)
            reader.Fail("power " + std::to_string(power) + " out of order");
        reader.Expect(":");
        reader.Expect("[");
        size_t rowsInArray = 0;
        bool lastWasSeparator = false;
        while (reader.Peek() != "]") {
            if (rowsInArray > 0)
                reader.Expect(",");
            reader.Expect("[");
            Term term{};
            int nans = 0;
            for (int i = 0; i < 3; ++i) {
                if (i > 0)
                    reader.Expect(",");
                bool isNaN = false;
                term[size_t(i)] = reader.Number(isNaN);
                nans += isNaN ? 1 : 0;
            }
            reader.Expect("]");
            if (nans == 3) {
                // A separator closes this power; the next rows belong to the next power.
                if (rowsInArray == 0 || lastWasSeparator)
                    reader.Fail("a [NaN, NaN, NaN] row where no power ends");
                if (++power > 5)
                    reader.Fail("a [NaN, NaN, NaN] row after power 5");
                lastWasSeparator = true;
            } else if (nans != 0) {
                reader.Fail("a row with NaN beside numbers");
            } else {
                outSeries[size_t(power)].push_back(term);
                lastWasSeparator = false;
            }
            ++rowsInArray;
        }
        if (lastWasSeparator)
            reader.Fail("a [NaN, NaN, NaN] row ends its array");
        reader.Expect("]");
        lastPower = power;
        const std::string_view after = reader.Next();
        if (after == "}")
            return;
        if (after != ",")
            reader.Fail("expected ',' or '}', found '" + std::string(after) + "'");
    }
}

void AppendBigEndian(std::vector<uint8_t>& bytes, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(bits >> shift));
}

} // namespace

PlanetSeries ParsePlanetModule(std::string_view text, const char* planetName)
{
    Reader reader(text, planetName);
    PlanetSeries result;
    reader.Expect("const");
    reader.Expect("m");
    reader.Expect("=");
    reader.Expect("{");
    for (int variable = 0; variable < 3; ++variable) {
        reader.Expect(kVariableNames[variable]);
        reader.Expect(":");
        ReadVariable(reader, result.series[size_t(variable)]);
        reader.Expect(",");
    }
    reader.Expect("name");
    reader.Expect(":");
    reader.Expect(std::string("\"") + planetName + "\"");
    reader.Expect(",");
    reader.Expect("type");
    reader.Expect(":");
    reader.Expect("\"D\"");
    reader.Expect("}");
    reader.Expect(";");
    reader.Expect("export");
    reader.Expect("default");
    reader.Expect("m");
    reader.Expect(";");
    if (!reader.Next().empty())
        reader.Fail("text after the module's end");
    return result;
}

void CheckSeriesCounts(const PlanetSeries& series, int planet)
{
    for (int variable = 0; variable < 3; ++variable)
        for (int power = 0; power < 6; ++power) {
            const size_t count = series.series[size_t(variable)][size_t(power)].size();
            const int32_t expected = kSeriesCounts[planet][variable][power];
            if (count != size_t(expected))
                throw FormatError(std::string(kPlanetNames[size_t(planet)]) + " " +
                                  kVariableNames[variable] + std::to_string(power) + ": " +
                                  std::to_string(count) + " terms, not " +
                                  std::to_string(expected));
        }
}

std::vector<uint8_t> MakeSeriesIndex(const std::array<PlanetSeries, 8>& planets)
{
    std::vector<uint8_t> index(72 * 9, 0);
    int32_t termNumber = 0;
    for (size_t planet = 0; planet < 8; ++planet) {
        uint8_t* slot = index.data() + 72 * (planet + 1);
        int pair = 0;
        for (const auto& variable : planets[planet].series)
            for (const auto& terms : variable) {
                const auto count = int32_t(terms.size());
                if (termNumber + count > 32767)
                    throw FormatError("the series do not fit 16-bit term numbers");
                const int16_t values[2] = {int16_t(termNumber), int16_t(count)};
                for (int k = 0; k < 2; ++k) {
                    slot[4 * pair + 2 * k] = uint8_t(uint16_t(values[k]));
                    slot[4 * pair + 2 * k + 1] = uint8_t(uint16_t(values[k]) >> 8);
                }
                termNumber += count;
                ++pair;
            }
    }
    return index;
}

std::vector<uint8_t> MakeTermFile(const std::array<PlanetSeries, 8>& planets)
{
    std::vector<uint8_t> bytes;
    for (const PlanetSeries& planet : planets)
        for (const auto& variable : planet.series)
            for (const auto& terms : variable)
                for (const Term& term : terms)
                    for (double value : term)
                        AppendBigEndian(bytes, value);
    return bytes;
}

} // namespace vsop87
