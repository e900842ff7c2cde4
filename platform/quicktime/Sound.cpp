// The sound channel over ALSA.

#include "platform/quicktime/Sound.h"

#include "platform/quicktime/MacMemory.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr OSErr kResNotFound = -192;
constexpr size_t kChunkSamples = 1024;

// Messages of the sound library would reach standard error: a missing device is not an error
// worth reporting.
void SilentErrorHandler(const char*, int, const char*, int, const char*, ...) {}

class AlsaOutput : public qt::SoundOutput {
public:
    bool Open(uint32_t sampleRate) override
    {
        static std::once_flag silenced;
        std::call_once(silenced, [] { snd_lib_error_set_handler(SilentErrorHandler); });
        if (snd_pcm_open(&mDevice, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) {
            mDevice = nullptr;
            return false;
        }
        if (snd_pcm_set_params(mDevice, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sampleRate, 1,
                               100000) < 0) {
            snd_pcm_close(mDevice);
            mDevice = nullptr;
            return false;
        }
        return true;
    }
    bool Write(const int16_t* samples, size_t count) override
    {
        while (count > 0 && mDevice != nullptr) {
            snd_pcm_sframes_t written = snd_pcm_writei(mDevice, samples, count);
            if (written < 0)
                written = snd_pcm_recover(mDevice, int(written), 1);
            if (written < 0)
                return false;
            samples += written;
            count -= size_t(written);
        }
        return true;
    }
    void Close(bool drain) override
    {
        if (mDevice == nullptr)
            return;
        if (drain)
            snd_pcm_drain(mDevice);
        else
            snd_pcm_drop(mDevice);
        snd_pcm_close(mDevice);
        mDevice = nullptr;
    }

private:
    snd_pcm_t* mDevice = nullptr;
};

qt::SoundOutput* sOutput = nullptr;

uint32_t BigEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// The samples of a sound in the program's form; false for a short or damaged one.
bool DecodeSound(Handle sound, uint32_t& outRate, std::vector<int16_t>& outSamples)
{
    if (sound == nullptr || *sound == nullptr)
        return false;
    const size_t size = size_t(GetHandleSize(sound));
    const auto* bytes = reinterpret_cast<const unsigned char*>(*sound);
    if (size < 12 || std::memcmp(bytes, "NSND", 4) != 0)
        return false;
    outRate = BigEndian32(bytes + 4);
    const uint32_t count = BigEndian32(bytes + 8);
    if (outRate < 1000 || outRate > 192000 || count == 0 || (size - 12) / 2 < count)
        return false;
    outSamples.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        outSamples[i] = int16_t(uint16_t(bytes[12 + 2 * i]) << 8 | bytes[13 + 2 * i]);
    return true;
}

} // namespace

struct SndChannel {
    std::mutex lock;
    std::thread player;
    std::atomic<bool> stop{false};
    std::atomic<bool> playing{false};
    std::unique_ptr<qt::SoundOutput> ownOutput;

    void Quiet()
    {
        stop = true;
        if (player.joinable())
            player.join();
        stop = false;
        playing = false;
    }
};

void qt::SetSoundOutput(SoundOutput* output)
{
    sOutput = output;
}

OSErr SndNewChannel(SndChannelPtr* outChannel, int16_t, int32_t, void*)
{
    if (outChannel == nullptr)
        return badChannel;
    *outChannel = new SndChannel;
    return noErr;
}

OSErr SndPlay(SndChannelPtr channel, Handle sound, bool async)
{
    if (channel == nullptr)
        return badChannel;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
    if (!DecodeSound(sound, rate, samples))
        return kResNotFound;
    std::lock_guard<std::mutex> guard(channel->lock);
    channel->Quiet();
    qt::SoundOutput* output = sOutput;
    if (output == nullptr) {
        channel->ownOutput = std::make_unique<AlsaOutput>();
        output = channel->ownOutput.get();
    }
    if (!output->Open(rate))
        return notEnoughHardwareErr;
    channel->playing = true;
    auto play = [channel, output, samples = std::move(samples)] {
        size_t at = 0;
        bool ok = true;
        while (ok && at < samples.size() && !channel->stop) {
            const size_t count = std::min(kChunkSamples, samples.size() - at);
            ok = output->Write(samples.data() + at, count);
            at += count;
        }
        output->Close(!channel->stop && ok);
        channel->playing = false;
    };
    if (!async) {
        play();
        return noErr;
    }
    channel->player = std::thread(std::move(play));
    return noErr;
}

OSErr SndDoImmediate(SndChannelPtr channel, const SndCommand* command)
{
    if (channel == nullptr || command == nullptr)
        return badChannel;
    if (command->cmd == quietCmd) {
        std::lock_guard<std::mutex> guard(channel->lock);
        channel->Quiet();
    }
    // flushCmd: nothing waits behind the sound that plays.
    return noErr;
}

OSErr SndDisposeChannel(SndChannelPtr channel, bool)
{
    if (channel == nullptr)
        return badChannel;
    {
        std::lock_guard<std::mutex> guard(channel->lock);
        channel->Quiet();
    }
    delete channel;
    return noErr;
}

bool SndIsPlaying(SndChannelPtr channel)
{
    return channel != nullptr && channel->playing;
}
