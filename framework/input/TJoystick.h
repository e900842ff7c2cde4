#pragma once
// One game controller read through the multimedia joystick calls: its axes 1 to 6 (X, Y, Z,
// R, U, V) calibrated around their centres with a dead zone, and read as signed values from
// about -0.5 to +0.5.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The calibration of one axis over its device range.
struct TJoystickAxis
{
    // The dead-zone fraction is kept within [0, 1]; one that is not a number counts as 0.
    TJoystickAxis(uint32_t minimum, uint32_t maximum, double deadZoneFraction);

    // 0 inside the dead zone (bounds included), else (raw - centre) / range.
    double Normalize(uint32_t raw) const;

    uint32_t mMinimum;
    uint32_t mLowerBound;
    uint32_t mCentre;
    uint32_t mUpperBound;
    uint32_t mMaximum;
    uint32_t mRange;
};

TJoystickAxis* NewJoystickAxis(uint32_t minimum, uint32_t maximum, double deadZoneFraction);

class TJoystick
{
public:
    TJoystick();
    ~TJoystick();
    TJoystick(const TJoystick&) = delete;
    TJoystick& operator=(const TJoystick&) = delete;

    // Finds the first of the two joystick positions that answers and calibrates its axes. A
    // later call probes again; one that finds nothing keeps the earlier calibrations.
    void Open(double deadZoneFraction);
    // The normalised position of the axis; 0 when the joystick is unavailable, the axis
    // unknown, or the read failed (an unplugged stick reads as centred).
    double GetAxis(int32_t axis);
    // The raw position of the axis (0 when the read fails or the axis is unknown).
    uint32_t ReadRawAxis(int32_t axis);
    // One digit per calibrated axis in ascending order ("12" for X and Y); empty when
    // unavailable.
    std::string GetAxesText() const;
    bool IsAvailable() const { return mAvailable; }

private:
    bool ReadRawAxis(int32_t axis, uint32_t& outRaw);

    bool mAvailable = false;
    double mDeadZoneFraction = 0.0;
    std::map<int32_t, std::unique_ptr<TJoystickAxis>> mAxes;
    uint32_t mDevice = 0;
};
