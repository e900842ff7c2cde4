#pragma once
// The multimedia layer's joystick calls over the Linux joystick devices (/dev/input/js*): the
// first device that opens is joystick 1, the second joystick 2. Every call is non-blocking and
// reads a bounded number of pending events; a device that fails a read is closed and probed
// again at the next call. A test source can stand in for the device files.

#include "platform/win32/WinTypes.h"

#include <cstdint>

using MMRESULT = UINT;

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT JOYERR_PARMS = 165;
constexpr MMRESULT JOYERR_UNPLUGGED = 167;

constexpr UINT JOYSTICKID1 = 0;
constexpr UINT JOYSTICKID2 = 1;

constexpr UINT JOYCAPS_HASZ = 0x0001;
constexpr UINT JOYCAPS_HASR = 0x0002;
constexpr UINT JOYCAPS_HASU = 0x0004;
constexpr UINT JOYCAPS_HASV = 0x0008;

constexpr DWORD JOY_RETURNX = 0x0001;
constexpr DWORD JOY_RETURNY = 0x0002;
constexpr DWORD JOY_RETURNZ = 0x0004;
constexpr DWORD JOY_RETURNR = 0x0008;
constexpr DWORD JOY_RETURNU = 0x0010;
constexpr DWORD JOY_RETURNV = 0x0020;

struct JOYCAPSA
{
    WORD wMid;
    WORD wPid;
    CHAR szPname[32];
    UINT wXmin, wXmax, wYmin, wYmax, wZmin, wZmax;
    UINT wNumButtons, wPeriodMin, wPeriodMax;
    UINT wRmin, wRmax, wUmin, wUmax, wVmin, wVmax;
    UINT wCaps, wMaxAxes, wNumAxes, wMaxButtons;
    CHAR szRegKey[32];
    CHAR szOEMVxD[260];
};
static_assert(sizeof(JOYCAPSA) == 404);

struct JOYINFO
{
    UINT wXpos, wYpos, wZpos, wButtons;
};

struct JOYINFOEX
{
    DWORD dwSize, dwFlags;
    DWORD dwXpos, dwYpos, dwZpos, dwRpos, dwUpos, dwVpos;
    DWORD dwButtons, dwButtonNumber, dwPOV, dwReserved1, dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52);

// 16 joystick positions, as the multimedia layer reports them.
UINT joyGetNumDevs();
// Whether the joystick is present and answers.
MMRESULT joyGetPos(UINT id, JOYINFO* info);
// The axes (X, Y, then Z, R, U, V by the device's axis map), each over 0 to 65535.
MMRESULT joyGetDevCapsA(UINT_PTR id, JOYCAPSA* caps, UINT size);
// The latest position of each axis (0 to 65535) after the pending events.
MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info);

// The Linux joystick event (linux/joystick.h), as a source hands it over.
struct SJoystickEvent
{
    uint32_t time;
    int16_t value;
    uint8_t type; // 1 button, 2 axis, with 0x80 for the initial state
    uint8_t number;
};

// Stands in for the device files (tests); null restores them.
class TJoystickSource
{
public:
    virtual ~TJoystickSource() = default;
    // Opens the device of that position (0 or 1): false when there is none. Fills the number
    // of axes and the axis map (the Linux absolute-axis code of each axis index, at most 64).
    virtual bool Open(UINT device, uint8_t& outAxisCount, uint8_t outAxisMap[64]) = 0;
    // Reads what is pending without waiting, at most maxEvents: the count, or -1 when the
    // device failed (unplugged); a source that answers a short event answers -1 too.
    virtual int ReadEvents(UINT device, SJoystickEvent* events, int maxEvents) = 0;
    virtual void Close(UINT device) = 0;
};
void SetJoystickSource(TJoystickSource* source);
