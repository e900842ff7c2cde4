// The flight bindings: the defaults without a settings file, a file that changes one value, the
// value formats, values that are refused, and the table loading once per run.

#include "astro/location/FlightBindings.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinUser.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <functional>

namespace {

constexpr double kHundredthDegree = 0.00017453292519943296;

class FlightBindingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0);
        GetStringListCache().Flush();
        setenv("HOME", mTree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", mTree.Path("home/.local/share").c_str(), 1);
        mTree.MakeFolder("home");
        mTree.MakeFolder("program/Data/Textures");
        RecordProgramFolderPath(mTree.Path("program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        ASSERT_TRUE(LocateDataFolder());
        ResetFlightBindings();
    }
    void TearDown() override
    {
        ResetFlightBindings();
        ResetProgramFoldersForTesting();
        GetStringListCache().Flush();
        CloseAllResourceFiles();
    }
    // Writes the settings file with what the function puts in the list.
    void WriteSettings(const std::function<void(TValueList&)>& fill)
    {
        TValueList list;
        fill(list);
        ASSERT_EQ(list.WriteFile(mTree.Spec("program/Data/Textures/Flight Settings.txt")), 0);
    }
    nc_test::TempFolder mTree;
};

} // namespace

TEST_F(FlightBindingsTest, DefaultsWithoutAFile)
{
    LoadFlightBindings();
    const SFlightBindings& b = FlightBindings();
    EXPECT_EQ(b.yawPositive, 0x64);
    EXPECT_EQ(b.yawNegative, 0x66);
    EXPECT_EQ(b.secondYawPositive, 0x25);
    EXPECT_EQ(b.secondYawNegative, 0x27);
    EXPECT_EQ(b.pitchPositive, 0x68);
    EXPECT_EQ(b.pitchNegative, 0x62);
    EXPECT_EQ(b.secondPitchPositive, 0x26);
    EXPECT_EQ(b.secondPitchNegative, 0x28);
    EXPECT_EQ(b.rollNegative, 0x67);
    EXPECT_EQ(b.rollPositive, 0x69);
    EXPECT_EQ(b.secondRollNegative, 0x51); // q
    EXPECT_EQ(b.secondRollPositive, 0x57); // w
    EXPECT_EQ(b.accelerate, 0x41);         // a
    EXPECT_EQ(b.brake, 0x5A);              // z
    EXPECT_EQ(b.yawAxis, 1);
    EXPECT_EQ(b.pitchAxis, 2);
    EXPECT_EQ(b.rollAxis, 4);
    EXPECT_EQ(b.throttleAxis, 3);
    EXPECT_EQ(b.yawSign, 1);
    EXPECT_EQ(b.deadZone, 0.0);
    EXPECT_DOUBLE_EQ(b.yawStep, 0.0017453292519943296);
    EXPECT_DOUBLE_EQ(b.pitchStep, 0.0017453292519943296);
    EXPECT_DOUBLE_EQ(b.rollStep, 0.0010471975511965978);
}

// The sample file in the data folder writes out the defaults: loading it changes nothing.
TEST_F(FlightBindingsTest, TheShippedSettingsFileSpellsOutTheDefaults)
{
    LoadFlightBindings();
    const SFlightBindings defaults = FlightBindings();
    ResetFlightBindings();
    std::ifstream shipped(TestProgramPath("/Data/Textures/Flight Settings.txt"), std::ios::binary);
    ASSERT_TRUE(shipped.good());
    const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    mTree.Write("program/Data/Textures/Flight Settings.txt", text);
    LoadFlightBindings();
    const SFlightBindings& b = FlightBindings();
    int16_t SFlightBindings::*const codes[] = {
        &SFlightBindings::rollNegative, &SFlightBindings::rollPositive, &SFlightBindings::pitchPositive,
        &SFlightBindings::pitchNegative, &SFlightBindings::yawPositive, &SFlightBindings::yawNegative,
        &SFlightBindings::brake, &SFlightBindings::accelerate, &SFlightBindings::yawAxis,
        &SFlightBindings::pitchAxis, &SFlightBindings::rollAxis, &SFlightBindings::throttleAxis,
        &SFlightBindings::yawSign, &SFlightBindings::pitchSign, &SFlightBindings::rollSign,
        &SFlightBindings::throttleSign};
    for (size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(b.*codes[i], defaults.*codes[i]) << "value " << i;
    EXPECT_EQ(b.deadZone, defaults.deadZone);
    EXPECT_EQ(b.yawStep, defaults.yawStep);
    EXPECT_EQ(b.pitchStep, defaults.pitchStep);
    EXPECT_EQ(b.rollStep, defaults.rollStep);
}

TEST_F(FlightBindingsTest, AFileChangesOnlyWhatItHolds)
{
    WriteSettings([](TValueList& list) { list.SetDoubleRes(10142, 26, 20.0, 1, 2, false); });
    LoadFlightBindings();
    const SFlightBindings& b = FlightBindings();
    EXPECT_DOUBLE_EQ(b.yawStep, 20.0 * kHundredthDegree);
    EXPECT_DOUBLE_EQ(b.pitchStep, 10.0 * kHundredthDegree);
    EXPECT_EQ(b.yawPositive, 0x64);
    EXPECT_EQ(b.rollAxis, 4);
}

TEST_F(FlightBindingsTest, ValueFormatsAndRefusedValues)
{
    WriteSettings([](TValueList& list) {
        list.SetShortRes(10142, 8, 0x41, false);   // roll negative on A
        list.SetShortRes(10142, 9, 300, false);    // no such key: the default stays
        list.SetShortRes(10142, 10, 0, false);     // neither
        list.SetStringRes(10142, 17, LStr255("Axis 3"), false);
        list.SetStringRes(10142, 18, LStr255("none"), false); // names no axis of a stick
        list.SetStringRes(10142, 21, LStr255("rEvErSe"), false);
        list.SetStringRes(10142, 22, LStr255("no"), false);
        list.SetStringRes(10142, 25, LStr255("7.5"), false);   // kept within [0, 1]
        list.SetStringRes(10142, 26, LStr255("nonsense"), false); // reads as 0
        list.SetStringRes(10142, 27, LStr255("1e999"), false);    // not finite: the default
        list.SetStringRes(10142, 28, LStr255("20000"), false); // beyond half a turn
    });
    LoadFlightBindings();
    const SFlightBindings& b = FlightBindings();
    EXPECT_EQ(b.rollNegative, 0x41);
    EXPECT_EQ(b.rollPositive, 0x69);
    EXPECT_EQ(b.pitchPositive, 0x68);
    EXPECT_EQ(b.yawAxis, 3);
    EXPECT_EQ(b.pitchAxis, 'e' - '0');
    EXPECT_EQ(b.yawSign, -1);
    EXPECT_EQ(b.pitchSign, 1);
    EXPECT_EQ(b.deadZone, 1.0);
    EXPECT_EQ(b.yawStep, 0.0);
    EXPECT_DOUBLE_EQ(b.pitchStep, 10.0 * kHundredthDegree);
    EXPECT_DOUBLE_EQ(b.rollStep, 6.0 * kHundredthDegree);
}

TEST_F(FlightBindingsTest, AMalformedFileLeavesTheDefaultsAndTheTableLoadsOnce)
{
    mTree.Write("program/Data/Textures/Flight Settings.txt", "<<<not a value list");
    LoadFlightBindings();
    EXPECT_EQ(FlightBindings().yawPositive, 0x64);
    EXPECT_DOUBLE_EQ(FlightBindings().yawStep, 10.0 * kHundredthDegree);
    // An edited file does not take effect before the next run.
    WriteSettings([](TValueList& list) { list.SetShortRes(10142, 12, 0x20, false); });
    LoadFlightBindings();
    EXPECT_EQ(FlightBindings().yawPositive, 0x64);
    EXPECT_DOUBLE_EQ(FlightBindings().yawStep, 10.0 * kHundredthDegree);
}
