// The joystick over a scripted device source: calibration and normalisation, probing, the axis
// list, reads that fail or arrive short, and a device that comes back after an unplug.

#include "framework/input/TJoystick.h"

#include "platform/win32/WinJoystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <vector>

namespace {

// Linux absolute-axis codes of a source's axis map.
constexpr uint8_t kAbsX = 0, kAbsY = 1, kAbsZ = 2, kAbsRz = 5, kAbsRx = 3, kAbsRy = 4;

class ScriptedSource : public TJoystickSource
{
public:
    struct SDevice
    {
        bool present = false;
        std::vector<uint8_t> axes;
        std::deque<SJoystickEvent> pending;
        bool failNextRead = false;
        int opens = 0;
    };
    bool Open(UINT device, uint8_t& outAxisCount, uint8_t outAxisMap[64]) override
    {
        SDevice& d = mDevices[device];
        if (!d.present)
            return false;
        ++d.opens;
        outAxisCount = uint8_t(d.axes.size());
        for (size_t i = 0; i < d.axes.size(); ++i)
            outAxisMap[i] = d.axes[i];
        return true;
    }
    int ReadEvents(UINT device, SJoystickEvent* events, int maxEvents) override
    {
        SDevice& d = mDevices[device];
        if (!d.present || d.failNextRead) {
            d.failNextRead = false;
            return -1;
        }
        int n = 0;
        while (n < maxEvents && !d.pending.empty()) {
            events[n++] = d.pending.front();
            d.pending.pop_front();
        }
        return n;
    }
    void Close(UINT) override {}

    // Moves an axis (by its index on the device) to a value of -32767 to 32767.
    void Move(UINT device, uint8_t index, int16_t value)
    {
        mDevices[device].pending.push_back(SJoystickEvent{0, value, 2, index});
    }
    SDevice mDevices[2];
};

class Joystick : public testing::Test
{
protected:
    void SetUp() override { SetJoystickSource(&mSource); }
    void TearDown() override { SetJoystickSource(nullptr); }
    ScriptedSource mSource;
};

} // namespace

TEST(JoystickAxis, CalibrationAndNormalisation)
{
    const TJoystickAxis axis(0, 65535, 0.2);
    EXPECT_EQ(axis.mCentre, 32767u);
    EXPECT_EQ(axis.mLowerBound, 26214u);
    EXPECT_EQ(axis.mUpperBound, 39320u);
    EXPECT_EQ(axis.mRange, 65535u);
    const struct
    {
        uint32_t raw;
        double value;
    } cases[] = {{39320, 0.0}, {26214, 0.0}, {32767, 0.0}, {39321, 6554.0 / 65535.0},
                 {0, -32767.0 / 65535.0}, {65535, 32768.0 / 65535.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(axis.Normalize(c.raw), c.value) << c.raw;

    // No dead zone: only the centre reads 0.
    const TJoystickAxis exact(0, 65535, 0.0);
    EXPECT_EQ(exact.Normalize(32767), 0.0);
    EXPECT_NE(exact.Normalize(32768), 0.0);
    // Fractions outside [0, 1] or not a number never wrap the bounds.
    for (const double fraction : {-3.0, 7.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        const TJoystickAxis odd(0, 65535, fraction);
        EXPECT_LE(odd.mLowerBound, odd.mCentre) << fraction;
        EXPECT_GE(odd.mUpperBound, odd.mCentre) << fraction;
        EXPECT_LE(odd.mUpperBound, 65535u) << fraction;
    }
}

TEST_F(Joystick, NoDeviceLeavesItUnavailable)
{
    TJoystick stick;
    stick.Open(0.2);
    EXPECT_FALSE(stick.IsAvailable());
    EXPECT_EQ(stick.GetAxis(1), 0.0);
    EXPECT_EQ(stick.GetAxesText(), "");
    // The second position alone is not probed: the layer reports 16 positions.
    mSource.mDevices[1] = {true, {kAbsX, kAbsY}, {}, false, 0};
    stick.Open(0.2);
    EXPECT_FALSE(stick.IsAvailable());
    // A device without axes stays unavailable.
    mSource.mDevices[0] = {true, {}, {}, false, 0};
    stick.Open(0.2);
    EXPECT_FALSE(stick.IsAvailable());
}

TEST_F(Joystick, AxesAreFoundAndRead)
{
    mSource.mDevices[0] = {true, {kAbsX, kAbsY}, {}, false, 0};
    TJoystick stick;
    stick.Open(0.2);
    ASSERT_TRUE(stick.IsAvailable());
    EXPECT_EQ(stick.GetAxesText(), "12");
    EXPECT_EQ(stick.GetAxis(1), 0.0); // centred
    mSource.Move(0, 0, 32767);
    mSource.Move(0, 1, -32767);
    EXPECT_DOUBLE_EQ(stick.GetAxis(1), 32767.0 / 65535.0);
    EXPECT_DOUBLE_EQ(stick.GetAxis(2), -32767.0 / 65535.0);
    for (const int32_t axis : {0, 3, 4, 5, 6, 7, -1})
        EXPECT_EQ(stick.GetAxis(axis), 0.0) << axis;

    // All six axes, the rudder and the two rotations by their codes.
    mSource.mDevices[0] = {true, {kAbsX, kAbsY, kAbsZ, kAbsRz, kAbsRx, kAbsRy}, {}, false, 0};
    SetJoystickSource(&mSource); // forgets the open device
    TJoystick full;
    full.Open(0.1);
    EXPECT_EQ(full.GetAxesText(), "123456");
    mSource.Move(0, 3, 20000); // the rudder (Rz) is axis 4
    EXPECT_DOUBLE_EQ(full.GetAxis(4), 20000.0 / 65535.0);
    EXPECT_EQ(full.GetAxis(5), 0.0);
}

TEST_F(Joystick, AFailedReadReadsCentredAndTheDeviceComesBack)
{
    mSource.mDevices[0] = {true, {kAbsX, kAbsY}, {}, false, 0};
    TJoystick stick;
    stick.Open(0.2);
    mSource.Move(0, 0, 30000);
    ASSERT_GT(stick.GetAxis(1), 0.4);
    // Unplugged: the read fails and the stick reads as centred, not at full deflection.
    mSource.mDevices[0].present = false;
    EXPECT_EQ(stick.GetAxis(1), 0.0);
    EXPECT_EQ(stick.ReadRawAxis(1), 0u);
    // A short event is a failed read too.
    mSource.mDevices[0].present = true;
    mSource.mDevices[0].failNextRead = true;
    EXPECT_EQ(stick.GetAxis(1), 0.0);
    // Plugged in again: the next read opens it again and follows the stick.
    const int opens = mSource.mDevices[0].opens;
    mSource.Move(0, 0, -30000);
    EXPECT_DOUBLE_EQ(stick.GetAxis(1), (32767.0 - 30000.0 - 32767.0) / 65535.0);
    EXPECT_GT(mSource.mDevices[0].opens, opens);
}
