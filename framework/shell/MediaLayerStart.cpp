// The media layer's start-up calls, answered by the program itself.

#include "framework/shell/MediaLayerStart.h"

namespace {
MediaLayerAnswers sAnswers;
int32_t sLastFlags = 0;
constexpr int16_t kUndefinedSelector = -5551;
} // namespace

int16_t InitializeQTML(int32_t flags)
{
    sLastFlags = flags;
    return sAnswers.startResult;
}

void TerminateQTML() {}

int16_t Gestalt(OSType selector, int32_t* outResponse)
{
    if (outResponse == nullptr)
        return -50;
    if (sAnswers.gestaltResult != 0)
        return sAnswers.gestaltResult;
    if (selector == gestaltQuickTime) {
        *outResponse = sAnswers.quickTimeVersion;
        return 0;
    }
    if (selector == gestaltQuickDraw) {
        *outResponse = 1; // colour drawing is there
        return 0;
    }
    return kUndefinedSelector;
}

int16_t EnterMovies()
{
    return sAnswers.enterMoviesResult;
}

int32_t LastMediaLayerStartFlags()
{
    return sLastFlags;
}

void SetMediaLayerAnswers(const MediaLayerAnswers& answers)
{
    sAnswers = answers;
}
