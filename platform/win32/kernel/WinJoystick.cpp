// Joysticks over the Linux joystick devices.
#include "platform/win32/WinJoystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr UINT kDevicePositions = 16;
constexpr int kDeviceFiles = 32;
constexpr int kAxisCodes = 64;
constexpr int kEventsPerRead = 64;
constexpr int kMostEventsPerCall = 1024;
constexpr UINT kAxisRangeTop = 65535;

// Linux absolute-axis codes.
enum : uint8_t
{
    kAbsX = 0x00,
    kAbsY = 0x01,
    kAbsZ = 0x02,
    kAbsRx = 0x03,
    kAbsRy = 0x04,
    kAbsRz = 0x05,
    kAbsThrottle = 0x06,
    kAbsRudder = 0x07,
};

// The device files: the n-th joystick device that opens is position n.
class TDeviceFiles : public TJoystickSource
{
public:
    bool Open(UINT device, uint8_t& outAxisCount, uint8_t outAxisMap[64]) override
    {
        Close(device);
        UINT found = 0;
        for (int n = 0; n < kDeviceFiles; ++n) {
            char path[32];
            std::snprintf(path, sizeof path, "/dev/input/js%d", n);
            const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (found++ != device) {
                ::close(fd);
                continue;
            }
            uint8_t axes = 0;
            uint8_t map[ABS_CNT] = {};
            if (::ioctl(fd, JSIOCGAXES, &axes) < 0 || ::ioctl(fd, JSIOCGAXMAP, map) < 0) {
                ::close(fd);
                return false;
            }
            outAxisCount = axes < kAxisCodes ? axes : uint8_t(kAxisCodes);
            std::memcpy(outAxisMap, map, kAxisCodes);
            mFiles[device] = fd;
            return true;
        }
        return false;
    }
    int ReadEvents(UINT device, SJoystickEvent* events, int maxEvents) override
    {
        const int fd = mFiles[device];
        if (fd < 0)
            return -1;
        js_event raw[kEventsPerRead];
        const int wanted = maxEvents < kEventsPerRead ? maxEvents : kEventsPerRead;
        const ssize_t got = ::read(fd, raw, sizeof(js_event) * size_t(wanted));
        if (got < 0)
            return errno == EAGAIN ? 0 : -1;
        if (got == 0 || got % ssize_t(sizeof(js_event)) != 0)
            return -1;
        const int count = int(got / ssize_t(sizeof(js_event)));
        for (int i = 0; i < count; ++i)
            events[i] = SJoystickEvent{raw[i].time, raw[i].value, raw[i].type, raw[i].number};
        return count;
    }
    void Close(UINT device) override
    {
        if (mFiles[device] >= 0)
            ::close(mFiles[device]);
        mFiles[device] = -1;
    }

private:
    int mFiles[2] = {-1, -1};
};

struct SDevice
{
    bool open = false;
    uint8_t axisCount = 0;
    uint8_t axisMap[kAxisCodes] = {};
    int16_t values[kAxisCodes] = {};
    // The axis index of X, Y, Z, R, U and V; -1 when absent.
    std::array<int, 6> axisOf{-1, -1, -1, -1, -1, -1};
};

TDeviceFiles sFiles;
TJoystickSource* sSource = nullptr;
SDevice sDevices[2];

TJoystickSource& Source() { return sSource != nullptr ? *sSource : sFiles; }

int IndexOfCode(const SDevice& device, uint8_t code)
{
    for (int i = 0; i < device.axisCount; ++i)
        if (device.axisMap[i] == code)
            return i;
    return -1;
}

void CloseDevice(UINT id)
{
    if (sDevices[id].open)
        Source().Close(id);
    sDevices[id] = SDevice{};
}

// Opens the device when it is not open (again after an unplug).
bool EnsureOpen(UINT id)
{
    SDevice& device = sDevices[id];
    if (device.open)
        return true;
    device = SDevice{};
    if (!Source().Open(id, device.axisCount, device.axisMap))
        return false;
    device.open = true;
    if (device.axisCount > kAxisCodes)
        device.axisCount = kAxisCodes;
    const auto either = [&](uint8_t first, uint8_t second) {
        const int index = IndexOfCode(device, first);
        return index >= 0 ? index : IndexOfCode(device, second);
    };
    device.axisOf = {IndexOfCode(device, kAbsX), IndexOfCode(device, kAbsY),
                     either(kAbsZ, kAbsThrottle), either(kAbsRz, kAbsRudder),
                     IndexOfCode(device, kAbsRx), IndexOfCode(device, kAbsRy)};
    return true;
}

// Takes in what is pending; false (and the device closed) when it failed.
bool Drain(UINT id)
{
    if (!EnsureOpen(id))
        return false;
    SDevice& device = sDevices[id];
    SJoystickEvent events[kEventsPerRead];
    for (int total = 0; total < kMostEventsPerCall;) {
        const int count = Source().ReadEvents(id, events, kEventsPerRead);
        if (count < 0 || count > kEventsPerRead) {
            CloseDevice(id);
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const SJoystickEvent& e = events[i];
            if ((e.type & 0x7F) == JS_EVENT_AXIS && e.number < device.axisCount)
                device.values[e.number] = e.value;
        }
        if (count < kEventsPerRead)
            break;
        total += count;
    }
    return true;
}

DWORD Position(const SDevice& device, int slot)
{
    const int index = device.axisOf[size_t(slot)];
    if (index < 0)
        return kAxisRangeTop / 2;
    const int value = device.values[index] < -32767 ? -32767 : device.values[index];
    return DWORD(value + 32767);
}

} // namespace

void SetJoystickSource(TJoystickSource* source)
{
    CloseDevice(0);
    CloseDevice(1);
    sSource = source;
}

UINT joyGetNumDevs() { return kDevicePositions; }

MMRESULT joyGetPos(UINT id, JOYINFO* info)
{
    if (id > JOYSTICKID2 || info == nullptr)
        return JOYERR_PARMS;
    if (!Drain(id))
        return JOYERR_UNPLUGGED;
    const SDevice& device = sDevices[id];
    info->wXpos = Position(device, 0);
    info->wYpos = Position(device, 1);
    info->wZpos = Position(device, 2);
    info->wButtons = 0;
    return JOYERR_NOERROR;
}

MMRESULT joyGetDevCapsA(UINT_PTR id, JOYCAPSA* caps, UINT size)
{
    if (id > JOYSTICKID2 || caps == nullptr || size < sizeof(JOYCAPSA))
        return JOYERR_PARMS;
    if (!EnsureOpen(UINT(id)))
        return JOYERR_UNPLUGGED;
    const SDevice& device = sDevices[id];
    std::memset(caps, 0, sizeof(JOYCAPSA));
    std::snprintf(caps->szPname, sizeof caps->szPname, "Joystick %u", unsigned(id + 1));
    caps->wXmax = caps->wYmax = caps->wZmax = kAxisRangeTop;
    caps->wRmax = caps->wUmax = caps->wVmax = kAxisRangeTop;
    caps->wPeriodMin = 10;
    caps->wPeriodMax = 1000;
    UINT axes = 0;
    for (int slot = 0; slot < 6; ++slot)
        axes += device.axisOf[size_t(slot)] >= 0;
    // The first two axes are counted as X and Y wherever the device has them.
    caps->wNumAxes = axes;
    caps->wMaxAxes = device.axisOf[1] >= 0 ? (axes < 2 ? 2 : axes) : (device.axisOf[0] >= 0 ? 1 : 0);
    caps->wCaps = (device.axisOf[2] >= 0 ? JOYCAPS_HASZ : 0) | (device.axisOf[3] >= 0 ? JOYCAPS_HASR : 0) |
                  (device.axisOf[4] >= 0 ? JOYCAPS_HASU : 0) | (device.axisOf[5] >= 0 ? JOYCAPS_HASV : 0);
    return JOYERR_NOERROR;
}

MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info)
{
    if (id > JOYSTICKID2 || info == nullptr || info->dwSize < sizeof(JOYINFOEX))
        return JOYERR_PARMS;
    if (!Drain(id))
        return JOYERR_UNPLUGGED;
    const SDevice& device = sDevices[id];
    const DWORD wanted = info->dwFlags;
    DWORD returned = 0;
    DWORD* fields[6] = {&info->dwXpos, &info->dwYpos, &info->dwZpos,
                        &info->dwRpos, &info->dwUpos, &info->dwVpos};
    for (int slot = 0; slot < 6; ++slot) {
        const DWORD flag = DWORD(1) << slot;
        if ((wanted & flag) == 0)
            continue;
        *fields[slot] = Position(device, slot);
        if (device.axisOf[size_t(slot)] >= 0)
            returned |= flag;
    }
    info->dwButtons = 0;
    info->dwButtonNumber = 0;
    info->dwPOV = 0xFFFF;
    info->dwFlags = returned;
    return JOYERR_NOERROR;
}
