#pragma once
// What the time tool bar's buttons reach above themselves: the application's sounds. The program
// fills it; an empty hook plays nothing.

#include <cstdint>
#include <functional>

struct TimeToolbarServices {
    // Plays a numbered sound resource.
    std::function<void(int16_t soundId)> playSound;
};

TimeToolbarServices& GetTimeToolbarServices();
void PlayToolbarSound(int16_t soundId);
