// The flight bindings: defaults, the settings file and its value formats.
#include "astro/location/FlightBindings.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinUser.h"

#include <cmath>
#include <memory>

namespace {

constexpr int16_t kFileNames = 10142;
constexpr int16_t kSettingsFileItem = 7;
constexpr int16_t kImageNames = 10174;
constexpr int16_t kTexturesFolderItem = 2;
constexpr double kRadiansPerHundredthDegree = 0.00017453292519943296;
constexpr double kLargestStep = 18000.0; // hundredths of a degree

int16_t KeyOfCharacter(char c) { return int16_t(VkKeyScanA(c) & 0xFF); }

void SetDefaults(SFlightBindings& b)
{
    b = SFlightBindings{};
    b.rollNegative = 0x67;  // numeric keypad 7
    b.rollPositive = 0x69;  // 9
    b.pitchPositive = 0x68; // 8
    b.pitchNegative = 0x62; // 2
    b.yawPositive = 0x64;   // 4
    b.yawNegative = 0x66;   // 6
    b.brake = KeyOfCharacter('z');
    b.accelerate = KeyOfCharacter('a');
    b.secondPitchPositive = 0x26; // Up
    b.secondPitchNegative = 0x28; // Down
    b.secondYawPositive = 0x25;   // Left
    b.secondYawNegative = 0x27;   // Right
    b.secondRollNegative = KeyOfCharacter('q');
    b.secondRollPositive = KeyOfCharacter('w');
}

void ReadKey(const TValueList& list, int16_t item, int16_t& ioKey)
{
    int16_t code = 0;
    if (list.GetShortRes(kFileNames, item, code) && code >= 1 && code <= 255)
        ioKey = code;
}

// The axis is the last character's digit; a text without one names no axis (it reads 0).
void ReadAxis(const TValueList& list, int16_t item, int16_t& ioAxis)
{
    LStr255 text;
    if (!list.GetStringRes(kFileNames, item, text))
        return;
    ioAxis = text.Length() == 0 ? int16_t(0) : int16_t(text[text.Length()] - '0');
}

void ReadSign(const TValueList& list, int16_t item, int16_t& ioSign)
{
    LStr255 text;
    if (!list.GetStringRes(kFileNames, item, text))
        return;
    text.MakeUpper();
    ioSign = text == LStr255("REVERSE") ? int16_t(-1) : int16_t(1);
}

void ReadStep(const TValueList& list, int16_t item, double& ioStep)
{
    double value = 0.0;
    if (list.GetDoubleRes(kFileNames, item, value) && std::isfinite(value) && value >= 0.0 &&
        value <= kLargestStep)
        ioStep = value;
}

void ReadDeadZone(const TValueList& list, double& ioDeadZone)
{
    double value = 0.0;
    if (!list.GetDoubleRes(kFileNames, 25, value))
        return;
    if (!std::isfinite(value))
        value = 0.0;
    ioDeadZone = value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value;
}

void ReadSettings(SFlightBindings& b, const TValueList& list)
{
    int16_t* keys[] = {&b.rollNegative, &b.rollPositive, &b.pitchPositive, &b.pitchNegative,
                       &b.yawPositive,  &b.yawNegative,  &b.brake,         &b.accelerate};
    for (int16_t i = 0; i < 8; ++i)
        ReadKey(list, int16_t(8 + i), *keys[i]);
    ReadAxis(list, 17, b.yawAxis);
    ReadAxis(list, 18, b.pitchAxis);
    ReadAxis(list, 19, b.rollAxis);
    ReadAxis(list, 20, b.throttleAxis);
    ReadSign(list, 21, b.yawSign);
    ReadSign(list, 22, b.pitchSign);
    ReadSign(list, 23, b.rollSign);
    ReadSign(list, 24, b.throttleSign);
    ReadDeadZone(list, b.deadZone);
    ReadStep(list, 26, b.yawStep);
    ReadStep(list, 27, b.pitchStep);
    ReadStep(list, 28, b.rollStep);
}

} // namespace

SFlightBindings& FlightBindings()
{
    static SFlightBindings sBindings;
    return sBindings;
}

void LoadFlightBindings()
{
    SFlightBindings& b = FlightBindings();
    if (b.rollNegative != -1)
        return;
    SetDefaults(b);
    FSSpec spec{};
    if (FindStandardFile(1, LStr255(kImageNames, kTexturesFolderItem),
                         LStr255(kFileNames, kSettingsFileItem), spec, false) == 0) {
        try {
            std::unique_ptr<TValueList> list(TValueList::NewFromFile(spec, false));
            if (list != nullptr)
                ReadSettings(b, *list);
        } catch (const LException&) {
            // A malformed file leaves the defaults.
        }
    }
    b.yawStep *= kRadiansPerHundredthDegree;
    b.pitchStep *= kRadiansPerHundredthDegree;
    b.rollStep *= kRadiansPerHundredthDegree;
}

void ResetFlightBindings() { FlightBindings() = SFlightBindings{}; }
