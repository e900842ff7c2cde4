// Sounds of the resource file on a channel.

#include "foundation/media/SoundChannel.h"

#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/MacResources.h"

namespace {
constexpr OSErr kResNotFound = -192;
} // namespace

void StopSoundChannel(SndChannelPtr& ioChannel)
{
    if (ioChannel == nullptr && SndNewChannel(&ioChannel, 0, 0, nullptr) != noErr)
        return;
    SndCommand flush{flushCmd, 0, 0};
    SndCommand quiet{quietCmd, 0, 0};
    SndDoImmediate(ioChannel, &flush);
    SndDoImmediate(ioChannel, &quiet);
}

OSErr PlaySoundOnChannel(SndChannelPtr& ioChannel, int16_t soundId)
{
    StopSoundChannel(ioChannel);
    Handle sound = GetResource(FourCC("snd "), soundId);
    if (sound == nullptr) {
        const OSErr error = ResError();
        return error != noErr ? error : kResNotFound;
    }
    const OSErr result = SndPlay(ioChannel, sound, true);
    ReleaseResource(sound);
    return result;
}
