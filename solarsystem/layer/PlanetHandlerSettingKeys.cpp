#include "solarsystem/layer/PlanetHandlerSettingKeys.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "render/planet/ToneTable.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <utility>
#include <variant>

namespace {

using S = SPlanetHandlerSettings;
using Member = std::variant<int32_t S::*, bool S::*, RGBColor S::*, double S::*, float S::*>;

constexpr int16_t kHandlerKeys = 10122;
constexpr int16_t kPlanetKeys = 10105;
constexpr double kHuge = std::numeric_limits<double>::infinity();

// How a stored number is checked: inside [low, high] (low itself excluded when open); with clamp
// a value outside is moved to the nearer end instead of being refused.
struct Range {
    double low = -kHuge;
    double high = kHuge;
    bool lowOpen = false;
    bool clamp = false;
};

constexpr Range kAny{};
constexpr Range kLimit{0.0, 100000.0};
constexpr Range kCapacity{0.0, 1000.0};
constexpr Range kPen{0.0, 16.0, true};
constexpr Range kRatio{0.0, 1.0, true};
constexpr Range kPositive{0.0, kHuge, true};
constexpr Range kUnit{0.0, 1.0};

struct Entry {
    int16_t list;
    int16_t item;
    Member member;
    Range range;
};

// In the order they are written.
const Entry kEntries[] = {
    {kHandlerKeys, 30, &S::firstSpare, kAny},
    {kHandlerKeys, 31, &S::secondSpare, kAny},
    {kHandlerKeys, 32, &S::glowMode, {1.0, 3.0}},
    {kHandlerKeys, 38, &S::lensFlare, kAny},
    {kHandlerKeys, 13, &S::planetLabelCapacity, kCapacity},
    {kHandlerKeys, 21, &S::satelliteLimit, kLimit},
    {kHandlerKeys, 14, &S::satelliteLabelCapacity, kCapacity},
    {kHandlerKeys, 24, &S::satelliteBodyColour, kAny},
    {kHandlerKeys, 25, &S::satelliteOrbitColour, kAny},
    {kHandlerKeys, 10, &S::satellitePrintOrbitColour, kAny},
    {kHandlerKeys, 9, &S::satelliteMagnitude, kAny},
    {kHandlerKeys, 22, &S::asteroidLimit, kLimit},
    {kHandlerKeys, 15, &S::asteroidLabelCapacity, kCapacity},
    {kHandlerKeys, 26, &S::asteroidBodyColour, kAny},
    {kHandlerKeys, 27, &S::asteroidOrbitColour, kAny},
    {kHandlerKeys, 11, &S::asteroidPrintOrbitColour, kAny},
    {kHandlerKeys, 23, &S::cometLimit, kLimit},
    {kHandlerKeys, 16, &S::cometLabelCapacity, kCapacity},
    {kHandlerKeys, 28, &S::cometBodyColour, kAny},
    {kHandlerKeys, 29, &S::cometOrbitColour, kAny},
    {kHandlerKeys, 12, &S::cometPrintOrbitColour, kAny},
    {kHandlerKeys, 42, &S::missionLimit, kLimit},
    {kHandlerKeys, 43, &S::missionLabelCapacity, kCapacity},
    {kHandlerKeys, 44, &S::missionBodyColour, kAny},
    {kHandlerKeys, 45, &S::missionOrbitColour, kAny},
    {kHandlerKeys, 46, &S::missionPrintOrbitColour, kAny},
    {kHandlerKeys, 17, &S::trackerStepFactor, kAny},
    {kHandlerKeys, 20, &S::moonEnlargement, kAny},
    {kHandlerKeys, 18, &S::moonEnlargementFactor, kPositive},
    {kHandlerKeys, 19, &S::bodyScaleFactor, kPositive},
    {kHandlerKeys, 5, &S::onSurfaceRatio, kRatio},
    {kHandlerKeys, 6, &S::galileanOnSurfaceRatio, kRatio},
    {kHandlerKeys, 1, &S::orbitPenHeight, kPen},
    {kHandlerKeys, 2, &S::orbitPenWidth, kPen},
    {kHandlerKeys, 3, &S::pathPenHeight, kPen},
    {kHandlerKeys, 4, &S::pathPenWidth, kPen},
    {kHandlerKeys, 33, &S::pathLengthLimit, {1.0, 2147483645.0}},
    {kHandlerKeys, 34, &S::labelsOnTop, kAny},
    {kHandlerKeys, 35, &S::altitudeStepKilometres, kAny},
    // Here the shading floor and the surface-image contrast are written (WriteRenderingValues).
    {kPlanetKeys, 14, &S::pericentreMarks, kAny},
    {kPlanetKeys, 15, &S::ascendingNodeMarks, kAny},
    {kPlanetKeys, 16, &S::descendingNodeMarks, kAny},
    {kPlanetKeys, 17, &S::orbitLightness, {0.0, 65536.0, false, true}},
    {kHandlerKeys, 40, &S::surfaceImageLevelLimit, kAny},
    {kPlanetKeys, 18, &S::specularHighlights, kAny},
    {kHandlerKeys, 41, &S::groundColourLevel, kUnit},
};
constexpr size_t kEntriesBeforeRenderingValues = 39;

std::set<std::pair<int16_t, int16_t>>& Reported()
{
    static std::set<std::pair<int16_t, int16_t>> reported;
    return reported;
}

void ReportOnce(const Entry& entry, double value)
{
    if (!Reported().insert({entry.list, entry.item}).second)
        return;
    const LStr255 key(entry.list, entry.item);
    std::fprintf(stderr, "Nocturo: the preference \"%s\" holds %g, which is not a usable value; the setting is kept\n",
                 key.ToStdString().c_str(), value);
}

// The value to store, or false to keep the setting.
bool Accept(const Entry& entry, double& value)
{
    const Range& range = entry.range;
    if (!std::isfinite(value)) {
        ReportOnce(entry, value);
        return false;
    }
    const bool belowLow = range.lowOpen ? value <= range.low : value < range.low;
    if (range.clamp) {
        value = belowLow ? range.low : (value > range.high ? range.high : value);
        return true;
    }
    if (belowLow || value > range.high) {
        ReportOnce(entry, value);
        return false;
    }
    return true;
}

void ReadEntry(const TValueList& values, const Entry& entry, S& settings)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                bool value = false;
                if (values.GetBoolRes(entry.list, entry.item, value))
                    settings.*member = value;
            } else if constexpr (std::is_same_v<T, RGBColor>) {
                RGBColor value;
                if (values.GetColorRes(entry.list, entry.item, value))
                    settings.*member = value;
            } else if constexpr (std::is_same_v<T, int32_t>) {
                // Read as a number, so that a value beyond 32 bits is refused, not wrapped.
                double value = 0.0;
                if (values.GetDoubleRes(entry.list, entry.item, value) && Accept(entry, value))
                    settings.*member = int32_t(value);
            } else {
                double value = 0.0;
                if (values.GetDoubleRes(entry.list, entry.item, value) && Accept(entry, value))
                    settings.*member = T(value);
            }
        },
        entry.member);
}

void WriteEntry(TValueList& values, const Entry& entry, const S& settings)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_cv_t<std::remove_reference_t<decltype(settings.*member)>>;
            const T& value = settings.*member;
            if constexpr (std::is_same_v<T, bool>)
                values.SetBoolRes(entry.list, entry.item, value, false);
            else if constexpr (std::is_same_v<T, RGBColor>)
                values.SetColorRes(entry.list, entry.item, value, false);
            else if constexpr (std::is_same_v<T, int32_t>)
                values.SetLongRes(entry.list, entry.item, value, false);
            else if constexpr (std::is_same_v<T, float>)
                values.SetFloatRes(entry.list, entry.item, value, 1, 18, false);
            else
                values.SetDoubleRes(entry.list, entry.item, value, 1, 18, false);
        },
        entry.member);
}

constexpr int16_t kPreferenceKeys = 10108;
constexpr int16_t kShadingFloorItem = 24;
constexpr int16_t kContrastItem = 36;
const Entry kShadingFloor{kPreferenceKeys, kShadingFloorItem, &S::onSurfaceRatio, kAny};
const Entry kContrast{kHandlerKeys, kContrastItem, &S::onSurfaceRatio, kAny};

// The rendering base's two values fall back to their defaults when their keys are missing; a
// stored value that is not finite keeps the value in force.
void ReadRenderingValues(const TValueList& values)
{
    double floor = kDefaultShadingFloor;
    if (!values.GetDoubleRes(kPreferenceKeys, kShadingFloorItem, floor) || Accept(kShadingFloor, floor))
        SetShadingAmbient(floor);
    double contrast = kDefaultSurfaceContrast;
    if (!values.GetDoubleRes(kHandlerKeys, kContrastItem, contrast) || Accept(kContrast, contrast))
        BuildToneTable(contrast);
}

void WriteRenderingValues(TValueList& values)
{
    values.SetDoubleRes(kPreferenceKeys, kShadingFloorItem, GetShadingAmbient(), 1, 5, false);
    values.SetDoubleRes(kHandlerKeys, kContrastItem, GetToneStrength(), 1, 18, false);
}

} // namespace

void ReadPlanetHandlerSettings(TValueList& values, SPlanetHandlerSettings& settings)
{
    for (const Entry& entry : kEntries)
        ReadEntry(values, entry, settings);
    ReadRenderingValues(values);
}

void ResetRenderingValues()
{
    BuildToneTable(kDefaultSurfaceContrast);
    SetShadingAmbient(kDefaultShadingFloor);
}

void WritePlanetHandlerSettings(TValueList& values, const SPlanetHandlerSettings& settings)
{
    for (size_t index = 0; index < kEntriesBeforeRenderingValues; ++index)
        WriteEntry(values, kEntries[index], settings);
    WriteRenderingValues(values);
    for (size_t index = kEntriesBeforeRenderingValues; index < std::size(kEntries); ++index)
        WriteEntry(values, kEntries[index], settings);
}

void ForgetReportedPlanetSettings()
{
    Reported().clear();
}
