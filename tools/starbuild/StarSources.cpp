#include "tools/starbuild/StarSources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>

namespace starbuild {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

const char* const kGreek[24] = {"alp", "bet", "gam", "del", "eps", "zet", "eta", "the", "iot", "kap", "lam", "mu",
    "nu", "xi", "omi", "pi", "rho", "sig", "tau", "ups", "phi", "chi", "psi", "ome"};
// UTF-8 lower-case Greek letters, alpha to omega (final sigma counts as sigma).
const char* const kGreekUtf8[24] = {"\u03b1", "\u03b2", "\u03b3", "\u03b4", "\u03b5", "\u03b6", "\u03b7", "\u03b8",
    "\u03b9", "\u03ba", "\u03bb", "\u03bc", "\u03bd", "\u03be", "\u03bf", "\u03c0", "\u03c1", "\u03c3", "\u03c4",
    "\u03c5", "\u03c6", "\u03c7", "\u03c8", "\u03c9"};
const char* const kConstellations[88] = {"And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam",
    "Cnc", "CVn", "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB",
    "Crv", "Crt", "Cru", "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi",
    "Ind", "Lac", "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph",
    "Ori", "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct",
    "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul"};

std::string Trim(const std::string& s)
{
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

bool Number(const std::string& text, double& out)
{
    std::string t = Trim(text);
    if (t.empty())
        return false;
    const char* first = t.c_str();
    if (*first == '+')
        ++first;
    auto [end, ec] = std::from_chars(first, t.c_str() + t.size(), out);
    return ec == std::errc() && end == t.c_str() + t.size() && std::isfinite(out);
}

bool Digits(const std::string& text, int begin, int count, int& out)
{
    out = 0;
    for (int i = begin; i < begin + count; ++i) {
        if (text[std::size_t(i)] < '0' || text[std::size_t(i)] > '9')
            return false;
        out = out * 10 + (text[std::size_t(i)] - '0');
    }
    return true;
}

// A minimal reader of the JSON the d3 files hold: objects, arrays, strings, numbers.
class Json {
public:
    explicit Json(const std::string& text) : mText(text) {}
    void Space()
    {
        while (mAt < mText.size() && std::strchr(" \t\r\n", mText[mAt]) != nullptr)
            ++mAt;
    }
    bool Take(char c)
    {
        Space();
        if (mAt < mText.size() && mText[mAt] == c) {
            ++mAt;
            return true;
        }
        return false;
    }
    bool Peek(char c)
    {
        Space();
        return mAt < mText.size() && mText[mAt] == c;
    }
    bool String(std::string& out)
    {
        out.clear();
        if (!Take('"'))
            return false;
        while (mAt < mText.size() && mText[mAt] != '"') {
            char c = mText[mAt++];
            if (c == '\\' && mAt < mText.size()) {
                char e = mText[mAt++];
                if (e == 'u' && mAt + 4 <= mText.size()) {
                    unsigned code = unsigned(std::stoul(mText.substr(mAt, 4), nullptr, 16));
                    mAt += 4;
                    AppendUtf8(out, code);
                    continue;
                }
                c = e == 'n' ? '\n' : (e == 't' ? '\t' : e);
            }
            out += c;
        }
        return Take('"');
    }
    bool Real(double& out)
    {
        Space();
        std::size_t start = mAt;
        while (mAt < mText.size() && std::strchr("+-0123456789.eE", mText[mAt]) != nullptr)
            ++mAt;
        auto [end, ec] = std::from_chars(mText.data() + start, mText.data() + mAt, out);
        return mAt > start && ec == std::errc() && end == mText.data() + mAt;
    }
    // Skips one value of any kind.
    bool Skip()
    {
        Space();
        if (Peek('"')) {
            std::string s;
            return String(s);
        }
        if (Take('{')) {
            if (Take('}'))
                return true;
            do {
                std::string key;
                if (!String(key) || !Take(':') || !Skip())
                    return false;
            } while (Take(','));
            return Take('}');
        }
        if (Take('[')) {
            if (Take(']'))
                return true;
            do {
                if (!Skip())
                    return false;
            } while (Take(','));
            return Take(']');
        }
        std::size_t start = mAt;
        while (mAt < mText.size() && std::strchr(",}] \t\r\n", mText[mAt]) == nullptr)
            ++mAt;
        return mAt > start;
    }
    std::size_t Position() const { return mAt; }
    void SetPosition(std::size_t at) { mAt = at; }

private:
    static void AppendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80)
            out += char(code);
        else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    const std::string& mText;
    std::size_t mAt = 0;
};

// Finds the array under "key" at the top level of an object and leaves the reader on its '['.
bool SeekKey(Json& json, const char* wanted)
{
    if (!json.Take('{'))
        return false;
    do {
        std::string key;
        if (!json.String(key) || !json.Take(':'))
            return false;
        if (key == wanted)
            return true;
        if (!json.Skip())
            return false;
    } while (json.Take(','));
    return false;
}

bool ParseFeature(Json& json, CelestialStar& out)
{
    bool haveId = false, haveCoordinates = false, haveMag = false;
    if (!json.Take('{'))
        return false;
    if (json.Take('}'))
        return false;
    do {
        std::string key;
        if (!json.String(key) || !json.Take(':'))
            return false;
        if (key == "id") {
            double id = 0;
            if (!json.Real(id))
                return false;
            haveId = id >= 1 && id <= 131071;
            out.hip = uint32_t(id);
        } else if (key == "properties") {
            if (!json.Take('{'))
                return false;
            if (!json.Take('}')) {
                do {
                    std::string k;
                    if (!json.String(k) || !json.Take(':'))
                        return false;
                    if (k == "mag") {
                        haveMag = json.Real(out.magnitude);
                        if (!haveMag)
                            return false;
                    } else if (!json.Skip())
                        return false;
                } while (json.Take(','));
                if (!json.Take('}'))
                    return false;
            }
        } else if (key == "geometry") {
            if (!json.Take('{'))
                return false;
            do {
                std::string k;
                if (!json.String(k) || !json.Take(':'))
                    return false;
                if (k == "coordinates") {
                    double lon = 0, lat = 0;
                    if (!json.Take('[') || !json.Real(lon) || !json.Take(',') || !json.Real(lat) || !json.Take(']'))
                        return false;
                    if (lat < -90 || lat > 90 || lon < -360 || lon > 360)
                        return false;
                    double ra = std::fmod(lon, 360.0);
                    if (ra < 0)
                        ra += 360.0;
                    out.rightAscension = ra * kDegrees;
                    out.declination = lat * kDegrees;
                    haveCoordinates = true;
                } else if (!json.Skip())
                    return false;
            } while (json.Take(','));
            if (!json.Take('}'))
                return false;
        } else if (!json.Skip())
            return false;
    } while (json.Take(','));
    return json.Take('}') && haveId && haveCoordinates && haveMag;
}

} // namespace

int GreekIndex(const std::string& text)
{
    for (int i = 0; i < 24; ++i)
        if (text == kGreek[i] || text == kGreekUtf8[i])
            return i + 1;
    if (text == "\u03c2")
        return 18;
    return 0;
}

int ConstellationIndex(const std::string& abbreviation)
{
    for (int i = 0; i < 88; ++i)
        if (abbreviation == kConstellations[i])
            return i + 1;
    return 0;
}

std::optional<SourceStar> ParseStarsDatLine(const std::string& raw)
{
    std::string line = raw;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() < 60 || line[0] == '#')
        return std::nullopt;
    // Columns: RA hhmmss.ss, Dec sddmmss.s, pmRA, pmDec (mas/yr), parallax (mas), V, B-V,
    // spectral type, multiplicity, then the variability range and period, the genitive and the name.
    int hh, mm, dd, dm;
    double rs = 0, ds = 0;
    char sign = line[10];
    if (!Digits(line, 0, 2, hh) || !Digits(line, 2, 2, mm) || !Number(line.substr(4, 5), rs) ||
        (sign != '+' && sign != '-') || !Digits(line, 11, 2, dd) || !Digits(line, 13, 2, dm) ||
        !Number(line.substr(15, 4), ds))
        return std::nullopt;
    // A few lines carry rounded seconds of 60.00; they add up like any other.
    if (hh > 23 || mm > 59 || rs > 60.0 || dd > 90 || dm > 59 || ds > 60.0)
        return std::nullopt;
    SourceStar s;
    StarEntry& e = s.entry;
    e.rightAscension = (hh + mm / 60.0 + rs / 3600.0) * 15.0 * kDegrees;
    e.declination = (sign == '-' ? -1.0 : 1.0) * (dd + dm / 60.0 + ds / 3600.0) * kDegrees;
    if (std::fabs(e.declination) > std::numbers::pi / 2)
        return std::nullopt;
    if (!Number(line.substr(20, 9), e.pmRA) || !Number(line.substr(29, 9), e.pmDec) ||
        !Number(line.substr(38, 7), e.parallax) || !Number(line.substr(45, 6), e.magnitude))
        return std::nullopt;
    e.hasColour = Number(line.substr(51, 5), e.colourIndex);
    e.multiple = line[59] == '1';
    if (line.size() > 60) {
        std::string rest = line.substr(60);
        std::size_t comma = rest.find(',');
        std::string variability = rest.substr(0, comma);
        double range = 0;
        if (variability.size() >= 5 && Number(variability.substr(0, 5), range) && range > 0.0)
            e.variability = range < 0.06 ? 1 : (range <= 0.6 ? 2 : 3);
        if (comma != std::string::npos) {
            std::string names = rest.substr(comma + 1);
            std::size_t second = names.find(',');
            s.genitive = Trim(names.substr(0, second));
            if (second != std::string::npos)
                s.longName = Trim(names.substr(second + 1));
        }
    }
    return s;
}

std::vector<CelestialStar> ParseCelestialStars(const std::string& text, int32_t& outBad)
{
    outBad = 0;
    std::vector<CelestialStar> stars;
    Json json(text);
    if (!SeekKey(json, "features") || !json.Take('[')) {
        outBad = -1;
        return stars;
    }
    if (json.Take(']'))
        return stars;
    do {
        std::size_t start = json.Position();
        CelestialStar star;
        if (ParseFeature(json, star)) {
            stars.push_back(star);
            continue;
        }
        // A feature that cannot be read is skipped as a whole.
        ++outBad;
        json.SetPosition(start);
        if (!json.Skip()) {
            outBad = -1;
            return stars;
        }
    } while (json.Take(','));
    return stars;
}

std::map<uint32_t, CelestialNames> ParseCelestialNames(const std::string& text, int32_t& outBad)
{
    outBad = 0;
    std::map<uint32_t, CelestialNames> names;
    Json json(text);
    if (!json.Take('{')) {
        outBad = -1;
        return names;
    }
    if (json.Take('}'))
        return names;
    do {
        std::string key;
        if (!json.String(key) || !json.Take(':')) {
            outBad = -1;
            return names;
        }
        uint32_t hip = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), hip);
        bool good = ec == std::errc() && end == key.data() + key.size() && hip > 0 && json.Peek('{');
        if (!good) {
            ++outBad;
            if (!json.Skip()) {
                outBad = -1;
                return names;
            }
            continue;
        }
        json.Take('{');
        CelestialNames entry;
        if (!json.Take('}')) {
            do {
                std::string k, v;
                if (!json.String(k) || !json.Take(':')) {
                    outBad = -1;
                    return names;
                }
                if (json.Peek('"')) {
                    json.String(v);
                    if (k == "name")
                        entry.name = v;
                    else if (k == "bayer")
                        entry.bayer = v;
                    else if (k == "flam")
                        entry.flamsteed = v;
                    else if (k == "c")
                        entry.constellation = v;
                } else if (!json.Skip()) {
                    outBad = -1;
                    return names;
                }
            } while (json.Take(','));
            if (!json.Take('}')) {
                outBad = -1;
                return names;
            }
        }
        names[hip] = entry;
    } while (json.Take(','));
    return names;
}

void CrossMatch(std::vector<SourceStar>& stars, const std::vector<CelestialStar>& celestial,
    const std::map<uint32_t, CelestialNames>& names, MatchCounts& outCounts)
{
    outCounts = {};
    constexpr double kLimit = 2.0 / 3600.0 * kDegrees;
    // Cells of 0.01 rad in declination and right ascension; a match is searched in the 3 x 3 cells
    // around a star (wrapping in right ascension, and every cell near the poles).
    constexpr double kCell = 0.01;
    const int columns = int(std::ceil(2 * std::numbers::pi / kCell));
    auto cellOf = [&](double ra, double dec) {
        int r = int(std::floor((dec + std::numbers::pi / 2) / kCell));
        int c = int(std::floor(ra / kCell)) % columns;
        return std::pair<int, int>(r, c);
    };
    std::unordered_map<long long, std::vector<int32_t>> grid;
    for (std::size_t i = 0; i < celestial.size(); ++i) {
        auto [r, c] = cellOf(celestial[i].rightAscension, celestial[i].declination);
        grid[(long long)r * 100000 + c].push_back(int32_t(i));
    }
    auto separation = [](double ra1, double dec1, double ra2, double dec2) {
        double s1 = std::sin((dec2 - dec1) / 2), s2 = std::sin((ra2 - ra1) / 2);
        return 2 * std::asin(std::sqrt(std::min(1.0, s1 * s1 + std::cos(dec1) * std::cos(dec2) * s2 * s2)));
    };
    std::vector<int32_t> best(stars.size(), -1);
    std::vector<double> bestDistance(stars.size(), 1e9);
    std::map<int32_t, int32_t> claimedBy; // d3 star -> star
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const StarEntry& e = stars[i].entry;
        auto [r, c] = cellOf(e.rightAscension, e.declination);
        // Near the poles a few arcseconds span many cells of right ascension: look at all of them.
        bool polar = std::fabs(e.declination) > 1.5;
        std::vector<int> cellColumns;
        if (polar)
            for (int cc = 0; cc < columns; ++cc)
                cellColumns.push_back(cc);
        else
            for (int dc = -1; dc <= 1; ++dc)
                cellColumns.push_back(((c + dc) % columns + columns) % columns);
        for (int dr = -1; dr <= 1; ++dr)
            for (int cc : cellColumns) {
                auto found = grid.find((long long)(r + dr) * 100000 + cc);
                if (found == grid.end())
                    continue;
                for (int32_t j : found->second) {
                    const CelestialStar& d = celestial[std::size_t(j)];
                    double sep = separation(e.rightAscension, e.declination, d.rightAscension, d.declination);
                    if (sep <= kLimit && std::fabs(d.magnitude - e.magnitude) <= 0.5 && sep < bestDistance[i]) {
                        bestDistance[i] = sep;
                        best[i] = j;
                    }
                }
            }
        if (best[i] < 0)
            continue;
        auto claimed = claimedBy.find(best[i]);
        if (claimed == claimedBy.end()) {
            claimedBy[best[i]] = int32_t(i);
            continue;
        }
        ++outCounts.ambiguous;
        std::size_t other = std::size_t(claimed->second);
        if (bestDistance[i] < bestDistance[other]) {
            best[other] = -1;
            claimed->second = int32_t(i);
        } else {
            best[i] = -1;
        }
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        SourceStar& s = stars[i];
        StarEntry& e = s.entry;
        const CelestialNames* n = nullptr;
        if (best[i] >= 0) {
            e.hip = celestial[std::size_t(best[i])].hip;
            ++outCounts.matched;
            auto found = names.find(e.hip);
            if (found != names.end())
                n = &found->second;
        } else {
            ++outCounts.unmatched;
        }
        // The kstars names first, the d3 names where kstars has none.
        e.properName = s.longName;
        if (e.properName.empty() && n != nullptr)
            e.properName = n->name;
        if (s.genitive.size() >= 5) {
            int letter = GreekIndex(Trim(s.genitive.substr(0, 3)));
            char suffix = s.genitive[3];
            if (letter > 0) {
                e.letter = std::string(1, char(96 + letter));
                if (suffix >= '1' && suffix <= '9')
                    e.letter += suffix;
            }
            e.constellation = ConstellationIndex(Trim(s.genitive.substr(4)));
        }
        if (n != nullptr) {
            if (e.letter.empty()) {
                int letter = GreekIndex(n->bayer);
                if (letter > 0)
                    e.letter = std::string(1, char(96 + letter));
            }
            e.flamsteed = n->flamsteed;
            if (e.constellation == 0)
                e.constellation = ConstellationIndex(n->constellation);
        }
        // Names are kept in 8-bit text: characters outside ASCII are left out.
        std::string plain;
        for (char c : e.properName)
            if ((unsigned char)c < 0x80)
                plain += c;
        e.properName = plain;
    }
}

} // namespace starbuild
