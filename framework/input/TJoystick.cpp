// The joystick: probing, calibration and normalised axis reads.
#include "framework/input/TJoystick.h"

#include "platform/win32/WinJoystick.h"

#include <cmath>
#include <cstring>

namespace {

constexpr DWORD kReturnAxes = JOY_RETURNX | JOY_RETURNY | JOY_RETURNZ | JOY_RETURNR |
                              JOY_RETURNU | JOY_RETURNV;

double UsableFraction(double fraction)
{
    if (!std::isfinite(fraction) || fraction < 0.0)
        return 0.0;
    return fraction > 1.0 ? 1.0 : fraction;
}

bool Answers(UINT device)
{
    JOYINFO info{};
    return joyGetPos(device, &info) == JOYERR_NOERROR;
}

} // namespace

TJoystickAxis::TJoystickAxis(uint32_t minimum, uint32_t maximum, double deadZoneFraction)
    : mMinimum(minimum), mMaximum(maximum)
{
    mCentre = uint32_t((uint64_t(minimum) + maximum) >> 1);
    mRange = maximum - minimum;
    const auto halfWidth = uint32_t(double(mRange) * UsableFraction(deadZoneFraction) / 2.0);
    mLowerBound = mCentre - halfWidth;
    mUpperBound = mCentre + halfWidth;
}

double TJoystickAxis::Normalize(uint32_t raw) const
{
    if (mLowerBound <= raw && raw <= mUpperBound)
        return 0.0;
    if (mRange == 0)
        return 0.0;
    return double(int32_t(raw - mCentre)) / double(mRange);
}

TJoystickAxis* NewJoystickAxis(uint32_t minimum, uint32_t maximum, double deadZoneFraction)
{
    return new TJoystickAxis(minimum, maximum, deadZoneFraction);
}

TJoystick::TJoystick() = default;
TJoystick::~TJoystick() = default;

void TJoystick::Open(double deadZoneFraction)
{
    mDeadZoneFraction = deadZoneFraction;
    const UINT positions = joyGetNumDevs();
    if (positions == 0)
        return;
    const bool first = Answers(JOYSTICKID1);
    const bool second = !first && positions == 2 && Answers(JOYSTICKID2);
    if (!first && !second)
        return;
    const UINT device = first ? JOYSTICKID1 : JOYSTICKID2;
    JOYCAPSA caps;
    std::memset(&caps, 0, sizeof caps);
    if (joyGetDevCapsA(device, &caps, sizeof caps) != JOYERR_NOERROR)
        return;
    mDevice = device;
    const struct
    {
        int32_t axis;
        bool present;
        UINT minimum;
        UINT maximum;
    } axes[] = {
        {1, caps.wMaxAxes >= 1, caps.wXmin, caps.wXmax},
        {2, caps.wMaxAxes >= 2, caps.wYmin, caps.wYmax},
        {3, (caps.wCaps & JOYCAPS_HASZ) != 0, caps.wZmin, caps.wZmax},
        {4, (caps.wCaps & JOYCAPS_HASR) != 0, caps.wRmin, caps.wRmax},
        {5, (caps.wCaps & JOYCAPS_HASU) != 0, caps.wUmin, caps.wUmax},
        {6, (caps.wCaps & JOYCAPS_HASV) != 0, caps.wVmin, caps.wVmax},
    };
    for (const auto& a : axes)
        if (a.present)
            mAxes[a.axis].reset(NewJoystickAxis(a.minimum, a.maximum, deadZoneFraction));
    mAvailable = !mAxes.empty();
}

bool TJoystick::ReadRawAxis(int32_t axis, uint32_t& outRaw)
{
    outRaw = 0;
    JOYINFOEX info;
    std::memset(&info, 0, sizeof info);
    info.dwSize = sizeof info;
    info.dwFlags = kReturnAxes;
    if (joyGetPosEx(mDevice, &info) != JOYERR_NOERROR)
        return false;
    if (mAxes.find(axis) == mAxes.end() || info.dwFlags == 0)
        return false;
    const DWORD positions[6] = {info.dwXpos, info.dwYpos, info.dwZpos,
                                info.dwRpos, info.dwUpos, info.dwVpos};
    if (axis < 1 || axis > 6)
        return false;
    outRaw = positions[axis - 1];
    return true;
}

uint32_t TJoystick::ReadRawAxis(int32_t axis)
{
    uint32_t raw = 0;
    ReadRawAxis(axis, raw);
    return raw;
}

double TJoystick::GetAxis(int32_t axis)
{
    if (!mAvailable)
        return 0.0;
    const auto found = mAxes.find(axis);
    if (found == mAxes.end())
        return 0.0;
    uint32_t raw = 0;
    if (!ReadRawAxis(axis, raw))
        return 0.0;
    return found->second->Normalize(raw);
}

std::string TJoystick::GetAxesText() const
{
    std::string text;
    if (!mAvailable)
        return text;
    for (const auto& entry : mAxes)
        text += char('0' + entry.first);
    return text;
}
