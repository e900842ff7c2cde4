// The compression settings: the stored state, the forced JPEG, the dialog and frames.
#include "foundation/streams/UCompression.h"

#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> State(uint16_t version, const char (&codec)[5], int16_t depth, uint32_t quality,
                           uint32_t rate)
{
    std::vector<uint8_t> s;
    auto put = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i)
            s.push_back(uint8_t(v >> (8 * i)));
    };
    put(version, 2);
    put(FourCC(codec), 4);
    put(0, 4);
    put(uint16_t(depth), 2);
    put(quality, 4);
    put(768, 4);
    put(rate, 4);
    put(0, 4);
    return s;
}

void SetStoredState(const std::vector<uint8_t>& bytes)
{
    Handle& state = CompressionSettingsState();
    if (state != nullptr)
        DisposeHandle(state);
    state = NewHandle(Size(bytes.size()));
    std::memcpy(*state, bytes.data(), bytes.size());
}

SCSpatialSettings Spatial(const UCompression& c)
{
    SCSpatialSettings s{};
    SCGetInfo(c.Component(), scSpatialSettingsType, &s);
    return s;
}

bool sDialogAnswer = true;
bool AnswerDialog(SCSpatialSettings& spatial, SCTemporalSettings&)
{
    spatial.codecType = kCodecPNG;
    return sDialogAnswer;
}

struct CompressionTest : ::testing::Test {
    void SetUp() override
    {
        static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        ASSERT_EQ(opened, 0);
    }
    void TearDown() override
    {
        SetCompressionDialogHook(nullptr);
        Handle& state = CompressionSettingsState();
        if (state != nullptr)
            DisposeHandle(state);
        state = nullptr;
    }
};

} // namespace

TEST_F(CompressionTest, TheStoredStateRoundTripsAndBadStatesLeaveTheDefaults)
{
    {
        UCompression first; // no stored state: picture 1030 is there, SVQ3 is refused
        EXPECT_EQ(UCompression::Current(), &first);
        EXPECT_EQ(Spatial(first).codecType, kCodecPhotoJPEG);
        EXPECT_EQ(Spatial(first).spatialQuality, 768u);
        SCSpatialSettings png = Spatial(first);
        png.codecType = kCodecPNG;
        ASSERT_EQ(SCSetInfo(first.Component(), scSpatialSettingsType, &png), noErr);
    }
    EXPECT_EQ(UCompression::Current(), nullptr);
    ASSERT_NE(CompressionSettingsState(), nullptr);
    EXPECT_EQ(GetHandleSize(CompressionSettingsState()), kCompressionStateBytes);
    {
        UCompression second; // the codec chosen before is chosen again
        EXPECT_EQ(Spatial(second).codecType, kCodecPNG);
        EXPECT_DOUBLE_EQ(second.GetFrameRate(), 30.0);
    }
    std::vector<uint8_t> good = State(1, "raw ", 32, 512, 0x001E0000);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    const std::vector<std::vector<uint8_t>> bad = {
        State(2, "raw ", 32, 512, 0x001E0000), State(1, "SVQ3", 32, 512, 0x001E0000),
        State(1, "raw ", 12, 512, 0x001E0000), State(1, "raw ", 32, 2000, 0x001E0000),
        State(1, "raw ", 32, 512, 0), State(1, "raw ", 32, 512, 241 << 16),
        std::vector<uint8_t>(good.begin(), good.end() - 1), longer};
    for (const auto& state : bad) {
        SetStoredState(state);
        UCompression c;
        EXPECT_EQ(Spatial(c).codecType, kCodecPhotoJPEG);
        EXPECT_EQ(Spatial(c).spatialQuality, 768u);
    }
    SetStoredState(good);
    UCompression c;
    EXPECT_EQ(Spatial(c).codecType, kCodecRaw);
    EXPECT_EQ(Spatial(c).spatialQuality, 512u);

    // The record of the keyed data file: 'WN32', then the state; another tag is ignored.
    Handle record = MakeCompressionRecord(CompressionSettingsState());
    ASSERT_EQ(GetHandleSize(record), 4 + kCompressionStateBytes);
    EXPECT_EQ(std::memcmp(*record, "WN32", 4), 0);
    Handle back = CompressionStateFromRecord(*record, GetHandleSize(record));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::memcmp(*back, *CompressionSettingsState(), kCompressionStateBytes), 0);
    std::memcpy(*record, "MAC ", 4);
    EXPECT_EQ(CompressionStateFromRecord(*record, GetHandleSize(record)), nullptr);
    DisposeHandle(record);
    DisposeHandle(back);
}

TEST_F(CompressionTest, ForcedJPEGTheDialogAndFrames)
{
    UCompression c;
    SCSpatialSettings before = Spatial(c);
    before.codecType = kCodecRaw;
    before.spatialQuality = 300;
    SCSetInfo(c.Component(), scSpatialSettingsType, &before);
    c.SetForceJPEG(true);
    EXPECT_FALSE(c.RunDialog()); // no hook: cancelled
    EXPECT_EQ(Spatial(c).codecType, kCodecPhotoJPEG);
    c.EndSequence();
    const SCSpatialSettings after = Spatial(c);
    EXPECT_EQ(after.codecType, before.codecType);
    EXPECT_EQ(after.spatialQuality, before.spatialQuality);
    EXPECT_EQ(after.depth, before.depth);

    SetCompressionDialogHook(&AnswerDialog);
    EXPECT_TRUE(c.RunDialog());
    EXPECT_EQ(Spatial(c).codecType, kCodecPNG);
    sDialogAnswer = false;
    EXPECT_FALSE(c.RunDialog());
    sDialogAnswer = true;

    // A world of 16 x 8; a rectangle reaching outside it compresses nothing.
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 8, 16};
    ASSERT_EQ(NewGWorld(&world, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0), noErr);
    Handle data = nullptr;
    int32_t size = -1;
    int16_t sync = 0;
    const Rect outside{0, 0, 9, 16};
    EXPECT_FALSE(c.CompressFrame(&world->portPixMap, outside, data, size, sync));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_THROW(c.BeginSequence(&world->portPixMap, outside), LException);

    // A JPEG sequence of three frames that decode.
    SCSpatialSettings jpeg = Spatial(c);
    jpeg.codecType = kCodecPhotoJPEG;
    SCSetInfo(c.Component(), scSpatialSettingsType, &jpeg);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(c.CompressFrame(&world->portPixMap, bounds, data, size, sync));
        EXPECT_EQ(sync, 1);
        ASSERT_NE(data, nullptr);
        PicHandle picture = NewEncodedPicture(kPictureKindJPEG, *data, size_t(size), 16, 8);
        int32_t w = 0, h = 0;
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(DecodePicturePixels(picture, w, h, pixels)) << frame;
        KillPicture(picture);
    }
    ASSERT_NE(c.Description(), nullptr);
    EXPECT_EQ(c.Description()->codecType, kCodecPhotoJPEG);
    EXPECT_EQ(c.Description()->width, 16);
    c.EndSequence();
    DisposeGWorld(world);
}
