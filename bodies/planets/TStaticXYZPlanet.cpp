// Trajectory bodies: the catalogue side, which reads the trajectory file.

#include "bodies/planets/TStaticXYZPlanet.h"

#include "bodies/planets/TStaticUserPlanet.h"
#include "foundation/strings/LString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kKilometresToAU = 6.68458712405579e-09;
constexpr double kMetresToAU = 6.684587124055793e-12;
constexpr double kDefaultRadius = 3.342293562027897e-11; // 5 m
constexpr double kSpacecraftMass = 1.0055304172951232e-28;
constexpr int16_t kSpacecraftSelectionType = 10001;
constexpr int32_t kLinePiece = 120; // a line is read in pieces of at most 119 characters

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsOneOf(char c, const char* separators)
{
    return c != '\0' && std::strchr(separators, c) != nullptr;
}

// The next token of text from position on: separators before it are passed over, the token runs
// to the next separator (as strtok takes tokens); false when only separators are left.
bool NextToken(const char* text, size_t& position, const char* separators, const char*& outBegin,
               const char*& outEnd)
{
    while (IsOneOf(text[position], separators))
        ++position;
    if (text[position] == '\0')
        return false;
    outBegin = text + position;
    while (text[position] != '\0' && !IsOneOf(text[position], separators))
        ++position;
    outEnd = text + position;
    if (text[position] != '\0')
        ++position;
    return true;
}

// The token's leading number as the C library converts one (in the C locale); 0 when it does not
// begin with a number.
double LeadingNumber(const char* begin, const char* end)
{
    while (begin < end && IsCSpace(*begin))
        ++begin;
    bool negative = false;
    if (begin < end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    if (begin < end && (*begin == '+' || *begin == '-'))
        return 0.0;
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
        return 0.0;
    return negative ? -value : value;
}

} // namespace

TStaticXYZPlanet::TStaticXYZPlanet(const char* path, const LString& name,
                                   const SBodyClassColours& colours, double magnitude)
    : TStaticPlanet(0, 0)
{
    TStaticPlanet* root = GetCatalogueRoot();
    SetIdentifiers(TStaticUserPlanet::MakeUniqueIdentifier(
                       root != nullptr ? root->GetTopmostAncestor() : nullptr),
                   kSunIdentifier);
    AssignSerial(GetBodyCounter());
    SetName(LStr255(name).ConstTextPtr());
    SetTranslatedName(LStr255(name).ConstTextPtr());
    SetKind(kBodySpacecraft);

    SetBodyColour(colours.body);
    StoreDisplayColour(colours.orbit);
    SetSecondColour(colours.printOrbit);
    StoreRadius(kDefaultRadius);
    SetMass(kSpacecraftMass);
    SetFlattening(0.0);
    SetSelectionTypes(kSpacecraftSelectionType, kSpacecraftSelectionType);
    const double hundredths = std::trunc(magnitude * 100.0);
    const double whole = std::trunc(magnitude);
    StoreMagnitudes(
        int16_t(std::clamp(std::isfinite(hundredths) ? hundredths : 0.0, -32768.0, 32767.0)),
        int16_t(std::clamp(std::isfinite(whole) ? whole : 0.0, -32768.0, 32767.0)));
    StorePole(0.0, 1.5707963267948966);
    SetPoleRates(0.0, 0.0);
    StoreRotation(0.0, 0.0);
    SetPositionReuseInterval(100000.0);
    SetListed(true);
    SetEditedUnsaved(false);
    SetDeleted(false);
    SetDeletionUnsaved(false);

    if (path != nullptr)
        ReadTrajectoryFile(path);
    StoreSystemRadius(GetRadius());
    CompleteSetUp();
}

TStaticXYZPlanet::~TStaticXYZPlanet() = default;

bool TStaticXYZPlanet::IsAlive(double t) const
{
    return mLifetimeStart <= t && t <= mLifetimeEnd;
}

void TStaticXYZPlanet::ReadTrajectoryFile(const char* path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), std::fclose);
    if (!file)
        return;
    std::vector<TTrajectoryPoint> points;
    mPoints.clear();
    char line[kLinePiece];
    while (std::fgets(line, kLinePiece, file.get()) != nullptr) {
        if (line[0] == '#')
            continue;
        if (!ParseKeyLine(line))
            ParseDataLine(line);
    }
    points.swap(mPoints);
    SetPoints(std::move(points));
}

void TStaticXYZPlanet::ParseDataLine(const char* line)
{
    size_t position = 0;
    const char* begin = nullptr;
    const char* end = nullptr;
    double field[4] = {};
    static const char* const kSeparators[4] = {" \t", " \t", " \t", " #\t\r\n"};
    for (int i = 0; i < 4; ++i) {
        if (!NextToken(line, position, kSeparators[i], begin, end))
            return;
        field[i] = LeadingNumber(begin, end);
        if (i == 0 && field[0] == 0.0)
            return;
    }
    mPoints.push_back(TTrajectoryPoint{(field[0] - 2451545.0) / 36525.0, field[1] * kKilometresToAU,
                                       field[2] * kKilometresToAU, field[3] * kKilometresToAU});
}

void TStaticXYZPlanet::SetPoints(std::vector<TTrajectoryPoint> points)
{
    // A time that is not a number cannot be placed in the table.
    std::erase_if(points, [](const TTrajectoryPoint& p) { return !std::isfinite(p.time); });
    std::stable_sort(
        points.begin(), points.end(),
        [](const TTrajectoryPoint& a, const TTrajectoryPoint& b) { return a.time < b.time; });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const TTrajectoryPoint& a, const TTrajectoryPoint& b) {
                                 return a.time == b.time;
                             }),
                 points.end());
    mPoints = std::move(points);
    mLifetimeStart = mPoints.empty() ? 0.0 : mPoints.front().time;
    mLifetimeEnd = mPoints.empty() ? 0.0 : mPoints.back().time;
}

bool TStaticXYZPlanet::GetKeyValue(const char* line, const char* key, std::string& outValue)
{
    if (line == nullptr || key == nullptr)
        return false;
    const char* found = std::strstr(line, key);
    if (found == nullptr)
        return false;
    outValue.assign(found + std::strlen(key));
    while (!outValue.empty() && IsCSpace(outValue.back()))
        outValue.pop_back();
    return true;
}

void TStaticXYZPlanet::ParseSite(const std::string& value, TPolar& ioSite)
{
    if (value.empty())
        return;
    size_t position = 0;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!NextToken(value.c_str(), position, " ,\t", begin, end))
        return;
    const double latitude = LeadingNumber(begin, end) * kDegreesToRadians;
    if (std::isfinite(latitude))
        ioSite.latitude = latitude;
    if (!NextToken(value.c_str(), position, " ,\t", begin, end))
        return;
    const double longitude = LeadingNumber(begin, end) * kDegreesToRadians;
    if (std::isfinite(longitude))
        ioSite.longitude = longitude;
}

bool TStaticXYZPlanet::ParseKeyLine(const char* line)
{
    bool found = false;
    std::string value;
    if (GetKeyValue(line, "lifetime=", value)) {
        mEndsWithTable = value == "infinite";
        found = true;
    }
    if (GetKeyValue(line, "radius=", value)) {
        const double metres = LeadingNumber(value.data(), value.data() + value.size());
        if (std::isfinite(metres) && metres > 0.0)
            StoreRadius(metres * kMetresToAU);
        found = true;
    }
    if (GetKeyValue(line, "preLaunchPlanet=", value)) {
        mPreLaunchBody = value;
        found = true;
    }
    if (GetKeyValue(line, "preLaunchCoords=", value)) {
        ParseSite(value, mPreLaunchSite);
        found = true;
    }
    if (GetKeyValue(line, "postOrbitPlanet=", value)) {
        mPostOrbitBody = value;
        found = true;
    }
    if (GetKeyValue(line, "postOrbitCoords=", value)) {
        ParseSite(value, mPostOrbitSite);
        found = true;
    }
    return found;
}
