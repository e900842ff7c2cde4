// The sound channel: samples reach the output, a new sound or a quiet command stops the one
// that plays, a damaged sound plays nothing, and an output that cannot open answers an error.

#include "platform/quicktime/Sound.h"

#include "platform/quicktime/MacMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Records what it is given; Write can be held until released, to stand for a long sound.
class RecordingOutput : public qt::SoundOutput {
public:
    bool Open(uint32_t rate) override
    {
        std::lock_guard<std::mutex> guard(lock);
        ++opens;
        lastRate = rate;
        return opens <= allowOpens;
    }
    bool Write(const int16_t* samples, size_t count) override
    {
        std::unique_lock<std::mutex> guard(lock);
        written.insert(written.end(), samples, samples + count);
        wake.notify_all();
        wake.wait(guard, [this] { return !hold; });
        return true;
    }
    void Close(bool drain) override
    {
        std::lock_guard<std::mutex> guard(lock);
        closes.push_back(drain);
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(lock);
        hold = false;
        wake.notify_all();
    }
    void WaitForSamples()
    {
        std::unique_lock<std::mutex> guard(lock);
        wake.wait(guard, [this] { return !written.empty(); });
    }

    std::mutex lock;
    std::condition_variable wake;
    int opens = 0;
    int allowOpens = 100;
    uint32_t lastRate = 0;
    bool hold = false;
    std::vector<int16_t> written;
    std::vector<bool> closes;
};

Handle MakeSound(uint32_t rate, const std::vector<int16_t>& samples, size_t cut = 0)
{
    std::vector<unsigned char> bytes = {'N', 'S', 'N', 'D'};
    for (uint32_t v : {rate, uint32_t(samples.size())})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(v >> shift));
    for (int16_t s : samples) {
        bytes.push_back(uint8_t(uint16_t(s) >> 8));
        bytes.push_back(uint8_t(uint16_t(s)));
    }
    bytes.resize(bytes.size() - cut);
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

struct SoundTest : ::testing::Test {
    void SetUp() override
    {
        qt::SetSoundOutput(&output);
        ASSERT_EQ(SndNewChannel(&channel, 0, 0, nullptr), noErr);
    }
    void TearDown() override
    {
        output.Release();
        SndDisposeChannel(channel, true);
        qt::SetSoundOutput(nullptr);
    }
    RecordingOutput output;
    SndChannelPtr channel = nullptr;
};

} // namespace

TEST_F(SoundTest, SamplesReachTheOutputInOrder)
{
    Handle sound = MakeSound(22050, {1, -2, 300, -32768});
    EXPECT_EQ(SndPlay(channel, sound, false), noErr);
    EXPECT_EQ(output.lastRate, 22050u);
    EXPECT_EQ(output.written, (std::vector<int16_t>{1, -2, 300, -32768}));
    EXPECT_EQ(output.closes, std::vector<bool>{true}); // played to the end
    DisposeHandle(sound);
}

TEST_F(SoundTest, ANewSoundOrAQuietCommandStopsTheOneThatPlays)
{
    output.hold = true;
    Handle first = MakeSound(22050, std::vector<int16_t>(5000, 7));
    Handle second = MakeSound(11025, {9});
    ASSERT_EQ(SndPlay(channel, first, true), noErr);
    output.WaitForSamples();
    EXPECT_TRUE(SndIsPlaying(channel));
    output.Release();
    output.hold = false;
    ASSERT_EQ(SndPlay(channel, second, true), noErr);
    SndCommand quiet{quietCmd, 0, 0};
    EXPECT_EQ(SndDoImmediate(channel, &quiet), noErr);
    EXPECT_FALSE(SndIsPlaying(channel));
    EXPECT_EQ(output.opens, 2);
    DisposeHandle(first);
    DisposeHandle(second);
}

TEST_F(SoundTest, DamagedSoundsAndAMissingDeviceAnswerErrors)
{
    Handle shortSound = MakeSound(22050, {1, 2, 3}, 3);
    EXPECT_EQ(SndPlay(channel, shortSound, true), -192);
    Handle badRate = MakeSound(12, {1});
    EXPECT_EQ(SndPlay(channel, badRate, true), -192);
    EXPECT_EQ(SndPlay(channel, nullptr, true), -192);
    EXPECT_EQ(output.opens, 0);
    output.allowOpens = 0; // no device
    Handle good = MakeSound(22050, {1});
    testing::internal::CaptureStderr();
    EXPECT_EQ(SndPlay(channel, good, true), notEnoughHardwareErr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(output.written.empty());
    for (Handle h : {shortSound, badRate, good})
        DisposeHandle(h);
}
