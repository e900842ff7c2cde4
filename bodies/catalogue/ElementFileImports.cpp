// The element files of the data folder: comets and asteroids under the root, Earth satellites
// from two-line element sets under the Earth. Each import reads its file into memory once, makes
// the new bodies outside the tree and links them under their parent in the body order at the end,
// so that a failure half-way leaves no body half-linked: the bodies of the failed pass are
// deleted, the bodies it updated keep their new elements and the file stays in its slot.

#include "bodies/catalogue/TPlanetDI.h"

#include "astro/TTime.h"
#include "bodies/catalogue/TPlanetComparator.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticUserPlanet.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/ColumnField.h"
#include "foundation/strings/LString.h"
#include "math/Calendar.h"
#include "platform/sgp4/cOrbit.h"
#include "platform/sgp4/cTle.h"

#include <algorithm>
#include <functional>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kKilometresToAU = 6.68458712405579e-9;
constexpr size_t kLongestTextLine = 255;

constexpr size_t kCometLineLength = 120;
constexpr double kCometHighestDistance = 5000.0;
constexpr double kCometHighestEccentricity = 5.0;

constexpr int32_t kAsteroidProbeBytes = 300;
constexpr int32_t kAsteroidShortestRecord = 267;
constexpr double kAsteroidGreatestPerihelion = 5000.0;

constexpr size_t kTwoLineLength = 69;
constexpr size_t kSatelliteRecordBytes = 140;
constexpr double kSatelliteRadius = 1.3369174248111587e-10; // 20 m
constexpr double kSatelliteRefreshInterval = 0.02 / 36525.0;
constexpr int32_t kSatelliteElementsKind = kElementsEquatorOfDate;

constexpr double NaN()
{
    return std::numeric_limits<double>::quiet_NaN();
}

// The whole stream from its start, as bytes.
std::vector<char> ReadWholeStream(LStream& stream)
{
    stream.SetMarker(0, streamFrom_Start);
    std::vector<char> bytes(size_t(std::max<int32_t>(stream.GetLength(), 0)));
    if (!bytes.empty())
        stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

// Text lines of a memory copy: CR, LF, CR LF and LF CR end a line, the last needs no end. A line
// of more than 255 characters is passed over whole and counted, and reading goes on after it.
class TextLines
{
public:
    explicit TextLines(const std::vector<char>& bytes) : mBytes(bytes) {}

    bool Next(std::string_view& outLine)
    {
        while (mPosition < mBytes.size()) {
            const size_t start = mPosition;
            size_t end = start;
            while (end < mBytes.size() && mBytes[end] != '\r' && mBytes[end] != '\n')
                ++end;
            mPosition = end;
            if (mPosition < mBytes.size()) {
                const char first = mBytes[mPosition++];
                if (mPosition < mBytes.size() && mBytes[mPosition] != first &&
                    (mBytes[mPosition] == '\r' || mBytes[mPosition] == '\n'))
                    ++mPosition;
            }
            if (end - start > kLongestTextLine) {
                ++mLongLines;
                continue;
            }
            outLine = std::string_view(mBytes.data() + start, end - start);
            return true;
        }
        return false;
    }
    int32_t LongLines() const { return mLongLines; }

private:
    const std::vector<char>& mBytes;
    size_t mPosition = 0;
    int32_t mLongLines = 0;
};

// The bodies one import makes; those not handed to the tree are deleted with it.
class NewBodies
{
public:
    NewBodies() = default;
    NewBodies(const NewBodies&) = delete;
    NewBodies& operator=(const NewBodies&) = delete;
    ~NewBodies()
    {
        for (TStaticPlanet* body : mBodies)
            delete body;
    }
    void Reserve(size_t count) { mBodies.reserve(count); }
    TStaticPlanet* Make(TStaticPlanet* parent)
    {
        mBodies.push_back(nullptr);
        mBodies.back() = new TStaticUserPlanet(parent);
        return mBodies.back();
    }
    // Sorts the bodies in the body order and makes them the parent's last children.
    void AttachTo(TStaticPlanet* parent, bool unknownRotation)
    {
        std::sort(mBodies.begin(), mBodies.end(), TPlanetComparator());
        std::vector<TStaticPlanet*> bodies;
        bodies.swap(mBodies);
        for (TStaticPlanet* body : bodies) {
            body->SetParent(parent);
            if (unknownRotation)
                body->SetRotationRate(kUnknownRotationRate);
        }
    }

private:
    std::vector<TStaticPlanet*> mBodies;
};

// The bodies of one kind already in a tree, by their name byte for byte: the body
// `FindByNameAndKind` would find (the first in the tree's order), looked up without a walk of the
// tree for every line. Bodies an import makes join the tree only at its end, so the index made
// at its start stays true through it.
class KnownBodies
{
public:
    KnownBodies(TStaticPlanet* top, int32_t kind) : mKind(kind) { Add(top); }
    TStaticPlanet* Find(const LString& name) const
    {
        const auto found = mBodies.find(std::string_view(
            reinterpret_cast<const char*>(name.ConstTextPtr()) + 1, size_t(name.Length())));
        return found == mBodies.end() ? nullptr : found->second;
    }

private:
    void Add(TStaticPlanet* body)
    {
        if (body->GetKind() == mKind) {
            const unsigned char* name = body->GetNamePtr();
            mBodies.try_emplace(name == nullptr ? std::string()
                                                : std::string(reinterpret_cast<const char*>(name) + 1, name[0]),
                                body);
        }
        const int32_t count = body->CountChildren();
        for (int32_t index = 1; index <= count; ++index) {
            if (auto* child = dynamic_cast<TStaticPlanet*>(body->GetChild(index)))
                Add(child);
        }
    }

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    int32_t mKind;
    std::unordered_map<std::string, TStaticPlanet*, Hash, std::equal_to<>> mBodies;
};

bool IsNumber(double value)
{
    return std::isfinite(value);
}

double CenturiesOf(double julianDate)
{
    return (julianDate - kElementsJ2000) / kDaysPerCentury;
}

double LocalClockJulian()
{
    SDateRec now;
    GetLocalClockDate(now);
    return DateToJulian(now);
}

int16_t Hundredths(double magnitude)
{
    const double scaled = std::trunc(magnitude * 100.0);
    if (!(scaled >= -32768.0))
        return scaled > 0.0 ? int16_t(32767) : int16_t(-32768);
    return int16_t(std::min(scaled, 32767.0));
}

// ---- Comet lines ----

struct CometLine
{
    LStr255 name;
    LStr255 suffix;
    LStr255 extra;
    double magnitude = 15.0;
    double eccentricity = NaN();
    double perihelionDistance = NaN();
    double node = 0.0;
    double argument = 0.0;
    double inclination = 0.0;
    double perihelionJD = kElementsJ2000;
    double slope = 10.0;
};

// Reads the line's fields in column order, each checked as it is read; false at the first
// field that fails.
bool ReadCometLine(std::string_view line, CometLine& out)
{
    if (line.size() >= 5 && line[4] == 'x')
        return false;
    if (line.size() < kCometLineLength)
        return false;
    const char* text = line.data();
    const auto length = int32_t(line.size());
    auto number = [&](int32_t column, uint8_t width, double fallback) {
        double value = fallback;
        ReadColumnField(nullptr, text, length, column - 1, width, &value);
        return value;
    };

    ReadColumnField(&out.name, text, length, 5, 28, nullptr);
    out.magnitude = number(35, 5, 15.0);
    if (!IsNumber(out.magnitude) || out.magnitude < -20.0 || out.magnitude > 50.0)
        return false;
    const double spare = number(41, 6, 0.0);
    if (!IsNumber(spare) || spare > 5000.0)
        return false;
    out.eccentricity = number(49, 9, NaN());
    if (std::isinf(out.eccentricity) || out.eccentricity > kCometHighestEccentricity ||
        out.eccentricity < 0.0 || std::isnan(out.eccentricity))
        return false;
    out.perihelionDistance = number(59, 11, NaN());
    if (std::isinf(out.perihelionDistance))
        return false;
    LStr255 field;
    ReadColumnField(&field, text, length, 58, 11, nullptr);
    if (field.Length() != 0 && std::isnan(out.perihelionDistance))
        return false;
    if (out.perihelionDistance < 0.0001)
        out.perihelionDistance = 1.1;
    if (out.perihelionDistance > kCometHighestDistance || field.Length() == 0)
        return false;
    out.node = number(71, 11, 0.0);
    out.argument = number(83, 9, 0.0);
    out.inclination = number(93, 9, 0.0);
    out.perihelionJD = number(103, 14, kElementsJ2000);
    if (!IsNumber(out.node) || !IsNumber(out.argument) || !IsNumber(out.inclination) ||
        !IsNumber(out.perihelionJD))
        return false;
    const double epoch = number(118, 11, 1000.0);
    if (!IsNumber(epoch) || epoch < 1000.0 || epoch > 100000000.0)
        return false;
    out.slope = number(130, 6, 10.0);
    if (!IsNumber(out.slope))
        return false;
    ReadColumnField(&out.suffix, text, length, 136, 13, nullptr);
    ReadColumnField(&out.extra, text, length, 150, 14, nullptr);
    return true;
}

LStr255 FullCometName(const CometLine& line)
{
    LStr255 full(line.name);
    if (line.suffix.Length() != 0) {
        full += " (";
        full += line.suffix;
        full += ")";
    }
    return full;
}

// The comet's orbit from the line, about a root of the mass, with the intermediate steps at the
// time today (centuries); the result depends only on the line and the mass.
void SetCometOrbit(TKeplerianElements& elements, const CometLine& line, double mass, double today)
{
    elements.SetEpochAndKind(elements.GetEpoch(), kElementsEclipticJ2000);
    elements.SetEccentricityKeepPerihelion(line.eccentricity, mass, today);
    elements.SetPerihelionDistance(line.perihelionDistance, mass, today);
    elements.SetAscendingNode(line.node * kDegreesToRadians);
    elements.SetArgumentKeepAnomaly(line.argument * kDegreesToRadians);
    elements.SetInclination(line.inclination * kDegreesToRadians);
    elements.SetPerihelionTimeJD(line.perihelionJD);
}

// ---- Asteroid records ----

// The Julian date of an eight-digit yyyymmdd date at 0h; NaN for anything else.
double AsteroidEpoch(const LString& field)
{
    if (field.Length() != 8 || !field.IsAllDigits())
        return NaN();
    SDateRec date;
    date.year = field.SubString(1, 4).ToInteger();
    date.month = int16_t(field.SubString(5, 2).ToInteger());
    date.day = int16_t(field.SubString(7, 2).ToInteger());
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return NaN();
    return DateToJulian(date);
}

// ---- Two-line records ----

struct SatelliteRecord
{
    std::string name;
    std::string line1;
    std::string line2;
};

std::string TrimmedText(std::string_view line)
{
    while (!line.empty() && line.back() == '\0')
        line.remove_suffix(1);
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return std::string(line);
}

int32_t TruncatedInteger(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// The launch year of the international designator's first two digits; -1 without them.
int32_t LaunchYear(const std::string& designator)
{
    if (designator.size() < 2 || !std::isdigit(static_cast<unsigned char>(designator[0])) ||
        !std::isdigit(static_cast<unsigned char>(designator[1])))
        return -1;
    const int32_t y = (designator[0] - '0') * 10 + (designator[1] - '0');
    return y < 57 ? y + 2000 : y + 1900;
}

} // namespace

// ---- Comets ----

void TPlanetDI::ImportCometElements(TStaticPlanet* root, std::unique_ptr<LStream>& file)
{
    if (root == nullptr || !file)
        return;
    const std::vector<char> bytes = ReadWholeStream(*file);
    const double today = CenturiesOf(LocalClockJulian());
    const int32_t limit = mImportSettings.cometLimit;
    const SBodyClassColours& colours = mImportSettings.cometColours;

    NewBodies made;
    made.Reserve(
        std::min<size_t>(size_t(std::max(limit, 0)) + 1, bytes.size() / kCometLineLength + 1));
    const KnownBodies known(root, kBodyComet);
    int32_t newCount = 0;
    int32_t refused = 0;
    TextLines lines(bytes);
    std::string_view line;
    while (newCount <= limit && lines.Next(line)) {
        CometLine comet;
        if (!ReadCometLine(line, comet)) {
            ++refused;
            continue;
        }
        LStr255 fullName = FullCometName(comet);
        TStaticPlanet* body = known.Find(fullName);
        if (body != nullptr) {
            body->SetListed(true);
        } else {
            ++newCount;
            body = made.Make(root);
            body->SetListed(true);
            body->SetKind(kBodyComet);
            body->SetDeleted(false);
            body->SetName(fullName.ConstTextPtr());
            body->SetBodyColour(colours.body);
            body->SetColour(colours.orbit);
            body->SetSecondColour(colours.printOrbit);
            const int16_t magnitude = Hundredths(comet.magnitude);
            body->SetAbsoluteMagnitude(magnitude);
            body->SetOppositionMagnitude(magnitude);
            body->SetCometMagnitudeSlope(comet.slope);
            body->SetListTexts(comet.suffix.ConstTextPtr(), comet.extra.ConstTextPtr());
        }
        if (TKeplerianElements* elements = body->GetElements())
            SetCometOrbit(*elements, comet, root->GetMass(), today);
    }
    made.AttachTo(root, true);
    file.reset();
    ReportDropped("comet", refused, lines.LongLines());
}

// ---- Asteroids ----

int32_t TPlanetDI::ProbeAsteroidFile(LStream& file, int32_t& outShift)
{
    file.SetMarker(0, streamFrom_Start);
    char buffer[kAsteroidProbeBytes] = {};
    const int32_t count = file.ReadData(buffer, kAsteroidProbeBytes);
    if (count < kAsteroidShortestRecord)
        return 0;
    int32_t end = 0;
    while (end < count && buffer[end] != '\n' && buffer[end] != '\0')
        ++end;
    if (end >= count || buffer[end] != '\n')
        return 0;
    const int32_t length = end + 1;
    outShift = 0;
    for (int32_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(buffer[i]);
        if (c >= 0x80 || !std::isspace(c)) {
            outShift = i - 5;
            break;
        }
    }
    return length;
}

void TPlanetDI::ImportAsteroidElements(TStaticPlanet* root, std::unique_ptr<LStream>& file)
{
    if (root == nullptr || !file)
        return;
    int32_t shift = 0;
    const int32_t recordLength = ProbeAsteroidFile(*file, shift);
    if (recordLength == 0)
        return;
    const int32_t limit = std::max(mImportSettings.asteroidLimit, 0);
    const SBodyClassColours& colours = mImportSettings.asteroidColours;
    const int64_t blockSize =
        std::min<int64_t>(int64_t(recordLength) * limit, std::max<int32_t>(file->GetLength(), 0));
    std::vector<char> block(static_cast<size_t>(blockSize));
    file->SetMarker(0, streamFrom_Start);
    if (!block.empty())
        file->ReadBlock(block.data(), int32_t(block.size()));

    const double rootRadius = root->GetRadius();
    const double rootMass = root->GetMass();
    NewBodies made;
    made.Reserve(size_t(blockSize / recordLength));
    const KnownBodies known(root, kBodyAsteroid);
    int32_t count = 0;
    size_t position = 0;
    char line[kAsteroidProbeBytes];
    while (count <= limit) {
        // One line of at most 300 bytes, with its line feed when that fits.
        int32_t lineLength = 0;
        while (position < block.size() && lineLength < kAsteroidProbeBytes) {
            line[lineLength++] = block[position++];
            if (line[lineLength - 1] == '\n')
                break;
        }
        if (lineLength < recordLength)
            break;
        const int32_t textLength = line[lineLength - 1] == '\n' ? lineLength - 1 : lineLength;
        const int32_t markAt = shift + 5;
        if (markAt >= 0 && markAt < textLength && line[markAt] == 'x')
            continue;
        ++count;

        auto number = [&](int32_t offset, uint8_t width, double fallback) {
            double value = fallback;
            ReadColumnField(nullptr, line, textLength, shift + offset, width, &value);
            return value;
        };
        LStr255 name;
        ReadColumnField(&name, line, textLength, shift + 7, 19, nullptr);
        TStaticPlanet* body = known.Find(name);
        if (body != nullptr) {
            body->SetListed(true);
        } else {
            body = made.Make(root);
            body->SetName(name.ConstTextPtr());
            body->SetBodyColour(colours.body);
            body->SetColour(colours.orbit);
            body->SetSecondColour(colours.printOrbit);
            body->SetListed(true);
            body->SetKind(kBodyAsteroid);
            body->SetDeleted(false);
            double magnitude = number(41, 6, 15.0);
            if (!IsNumber(magnitude))
                magnitude = 15.0;
            body->SetAbsoluteMagnitude(Hundredths(magnitude));
            body->SetOppositionMagnitude(body->GetAbsoluteMagnitude());
            double size = number(59, 5, 1.0);
            if (!IsNumber(size) || size <= 0.0)
                size = 1.0;
            body->SetRadius(size * kKilometresToAU);
        }
        TKeplerianElements* elements = body->GetElements();
        if (elements == nullptr)
            continue;
        LStr255 epoch;
        ReadColumnField(&epoch, line, textLength, shift + 106, 8, nullptr);
        elements->SetEccentricity(number(158, 10, 0.0), rootRadius);
        elements->SetSemiMajorAxis(number(169, 12, 2.0), rootMass, rootRadius,
                                   kAsteroidGreatestPerihelion);
        elements->SetInclination(number(148, 9, 0.0) * kDegreesToRadians);
        elements->SetAscendingNode(number(137, 10, 0.0) * kDegreesToRadians);
        elements->SetArgumentOfPerihelion(number(126, 10, 0.0) * kDegreesToRadians);
        elements->SetMeanAnomaly(number(115, 10, 0.0) * kDegreesToRadians);
        // An epoch that is not a date keeps the set's own.
        if (const double epochJD = AsteroidEpoch(epoch); std::isfinite(epochJD))
            elements->SetEpochJD(epochJD);
    }
    made.AttachTo(root, true);
    file.reset();
}

// ---- Earth satellites ----

void TPlanetDI::ReadTwoLineElementFile(TStaticPlanet* centralBody, std::unique_ptr<LStream>& file)
{
    if (centralBody == nullptr || !file)
        return;
    const std::vector<char> bytes = ReadWholeStream(*file);
    TTime now;
    now.SetJulianDate(LocalClockJulian());
    const int32_t maximum = mImportSettings.satelliteLimit;
    const SBodyClassColours& colours = mImportSettings.satelliteColours;
    auto* root =
        mRoot != nullptr ? mRoot : dynamic_cast<TStaticPlanet*>(centralBody->GetTopmostAncestor());
    if (root == nullptr)
        root = centralBody;

    NewBodies made;
    made.Reserve(
        std::min<size_t>(size_t(std::max(maximum, 0)), bytes.size() / kSatelliteRecordBytes + 1));
    const KnownBodies known(root, kBodySatellite);
    TextLines lines(bytes);
    auto readLine = [&lines](std::string& out) {
        std::string_view line;
        if (!lines.Next(line))
            return false;
        out = TrimmedText(line);
        return true;
    };

    SatelliteRecord record;
    bool nameOK = false;
    bool line1OK = false;
    bool line2OK = false;
    bool more = true;
    int32_t count = 0;
    int32_t refused = 0;
    std::string text;
    while (more && count < maximum) {
        if (!nameOK) {
            more = readLine(text);
            if (more && text.size() >= 2) {
                record.name = text;
                nameOK = true;
            }
        }
        if (more && !line1OK) {
            more = readLine(text);
            if (more && text.size() == kTwoLineLength && text[0] == '1') {
                record.line1 = text;
                line1OK = true;
            }
        } else if (more && !line2OK) {
            more = readLine(text);
            if (more && text.size() == kTwoLineLength && text[0] == '2') {
                record.line2 = text;
                line2OK = true;
            }
        }
        if (!(nameOK && line1OK && line2OK))
            continue;
        nameOK = line1OK = line2OK = false;
        if (record.line1[1] == 'x')
            continue;

        // The kit reads the set; one it refuses, or one without a usable orbit, makes nothing.
        std::unique_ptr<cTle> tle;
        std::unique_ptr<cOrbit> orbit;
        try {
            tle = std::make_unique<cTle>(record.name, record.line1, record.line2,
                                         cTle::CHECKSUM_IGNORE);
            const double meanMotion = tle->GetField(cTle::FLD_MEAN_MOTION);
            const double eccentricity = tle->GetField(cTle::FLD_ECCENTRICITY);
            if (!(std::isfinite(meanMotion) && meanMotion > 0.0) ||
                !(eccentricity >= 0.0 && eccentricity < 1.0))
                throw LException(err_TleFormat);
            orbit = std::make_unique<cOrbit>(*tle);
        } catch (const LException&) {
            ++refused;
            continue;
        }

        LStr255 name(record.name.c_str());
        TStaticPlanet* body = known.Find(name);
        const bool isNew = body == nullptr;
        if (!isNew) {
            body->SetListed(true);
        } else {
            body = made.Make(centralBody);
            body->SetListed(true);
            body->SetName(name.ConstTextPtr());
            body->SetBodyColour(colours.body);
            body->SetColour(colours.orbit);
            body->SetSecondColour(colours.printOrbit);
            body->SetRadius(kSatelliteRadius);
            const int16_t magnitude = Hundredths(mImportSettings.satelliteMagnitude);
            body->SetAbsoluteMagnitude(magnitude);
            body->SetOppositionMagnitude(magnitude);
            body->SetKind(kBodySatellite);
            body->SetDeleted(false);
        }
        const double epoch = orbit->GetEpochJulianDate();
        body->AdoptSatelliteOrbit(orbit.release());
        ++count;

        const double meanMotion = tle->GetField(cTle::FLD_MEAN_MOTION);
        const double revolution = tle->GetField(cTle::FLD_REVOLUTION_NUMBER);
        const double rate = tle->GetField(cTle::FLD_MEAN_MOTION_DT);
        const bool rateUsed = TruncatedInteger(tle->GetField(cTle::FLD_EPHEMERIS_TYPE)) == 0;
        if (TKeplerianElements* elements = body->GetElements()) {
            const double radius = centralBody->GetRadius();
            elements->SetCatalogNumber(TruncatedInteger(tle->GetField(cTle::FLD_CATALOG_NUMBER)));
            elements->SetEpochJD(epoch);
            elements->SetMeanMotionRate(rateUsed ? rate * kTwoPi * kDaysPerCentury * kDaysPerCentury
                                                 : 0.0);
            elements->SetElementSetNumber(
                TruncatedInteger(tle->GetField(cTle::FLD_ELEMENT_SET_NUMBER)));
            elements->SetInclination(tle->GetField(cTle::FLD_INCLINATION, cTle::U_RADIANS));
            elements->SetAscendingNode(tle->GetField(cTle::FLD_RIGHT_ASCENSION, cTle::U_RADIANS));
            elements->SetEccentricity(tle->GetField(cTle::FLD_ECCENTRICITY), radius);
            elements->SetArgumentOfPerihelion(
                tle->GetField(cTle::FLD_ARGUMENT_OF_PERIGEE, cTle::U_RADIANS));
            elements->SetMeanAnomaly(tle->GetField(cTle::FLD_MEAN_ANOMALY, cTle::U_RADIANS));
            elements->SetMeanMotion(meanMotion * kTwoPi * kDaysPerCentury, centralBody->GetMass(),
                                    radius, 1.0);
            elements->SetRevolutionNumber(TruncatedInteger(revolution));
            elements->SetEpochAndKind(elements->GetEpoch(), kSatelliteElementsKind);
        }
        if (rateUsed && rate != 0.0) {
            const double interval = body->GetPositionReuseInterval();
            body->SetPositionReuseInterval(std::isnan(interval)
                                               ? kSatelliteRefreshInterval
                                               : std::min(interval, kSatelliteRefreshInterval));
        }
        if (isNew)
            body->SetSynchronousRotation(&now);
        if (TKeplerianElements* elements = body->GetElements()) {
            double launch = epoch - revolution / meanMotion;
            if (!(launch >= 0.0))
                launch = -1.0;
            elements->SetLaunchDateJD(launch);
            elements->SetLaunchYear(LaunchYear(tle->GetInternationalDesignator()));
        }
    }
    made.AttachTo(centralBody, false);
    file.reset();
    ReportDropped("satellite", refused, lines.LongLines());
}

void TPlanetDI::ReportDropped(const char* kind, int32_t refused, int32_t longLines) const
{
    if (refused == 0 && longLines == 0)
        return;
    std::string message = std::string("The ") + kind + " element file: ";
    if (refused != 0)
        message += std::to_string(refused) + " records refused";
    if (refused != 0 && longLines != 0)
        message += ", ";
    if (longLines != 0)
        message += std::to_string(longLines) + " lines of more than 255 characters passed over";
    Report(message + ".");
}
