#pragma once
// Playing the program's 'snd ' resources on a sound channel: the sky view's media and the
// application share these few lines.

#include "platform/quicktime/Sound.h"

#include <cstdint>

// Stops the channel's sound, then plays the 'snd ' resource id without waiting (the channel is
// made on first use). A missing or damaged resource plays nothing and answers its error (-192).
OSErr PlaySoundOnChannel(SndChannelPtr& ioChannel, int16_t soundId);
// Makes the channel on first use, then drops what waits and stops what plays.
void StopSoundChannel(SndChannelPtr& ioChannel);
