#pragma once
// The media layer's sound channel: one sound at a time, played on a layer thread without the
// caller waiting; a new sound stops the one before. Sounds are 'snd ' resources of the program's
// own form (resources/README.md): "NSND", the sample rate and the sample count as big-endian
// 32-bit numbers, then 16-bit big-endian mono samples. Output goes to the system's default
// sound device (ALSA); without a device nothing plays and the call answers an error, silently.

#include "platform/quicktime/MacTypes.h"

#include <cstddef>
#include <cstdint>

struct SndChannel;
using SndChannelPtr = SndChannel*;

struct SndCommand {
    uint16_t cmd;
    int16_t param1;
    int32_t param2;
};
constexpr uint16_t quietCmd = 3; // stop the sound that plays
constexpr uint16_t flushCmd = 4; // drop what waits

constexpr OSErr badChannel = -205;
constexpr OSErr notEnoughHardwareErr = -201;
constexpr OSErr badFormat = -206;

// Makes a channel (synthesizer, init and callback are ignored).
OSErr SndNewChannel(SndChannelPtr* outChannel, int16_t synthesizer, int32_t init, void* callback);
// Plays the sound's samples; async false waits for the end. -192 (resNotFound) for a short or
// damaged sound, notEnoughHardwareErr when no device can be opened.
OSErr SndPlay(SndChannelPtr channel, Handle sound, bool async);
OSErr SndDoImmediate(SndChannelPtr channel, const SndCommand* command);
OSErr SndDisposeChannel(SndChannelPtr channel, bool quietNow);
// True while the channel's sound plays.
bool SndIsPlaying(SndChannelPtr channel);

namespace qt {

// Where samples go (the device, or a recording sink in tests). Open answers false when no
// output can be had; Write may be cut short by Stop from another thread.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual bool Open(uint32_t sampleRate) = 0;
    // Writes mono samples; false when the output failed.
    virtual bool Write(const int16_t* samples, size_t count) = 0;
    virtual void Close(bool drain) = 0;
};
// Installs the output every channel uses (null: the system's default device).
void SetSoundOutput(SoundOutput* output);

} // namespace qt
