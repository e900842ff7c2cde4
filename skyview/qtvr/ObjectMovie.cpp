#include "skyview/qtvr/ObjectMovie.h"

#include <algorithm>

int32_t ObjectFrameAngles(int32_t time, int32_t frameDuration, int16_t columns, int16_t rows, int16_t framesPerView,
                          float startPan, float endPan, float startTilt, float endTilt, float& outPan,
                          float& outTilt)
{
    const int32_t duration = std::max<int32_t>(frameDuration, 1);
    const int32_t across = std::max<int32_t>(columns, 1);
    const int32_t down = std::max<int32_t>(rows, 1);
    const int32_t perView = std::max<int32_t>(framesPerView, 1);
    const int32_t frame = std::max<int32_t>(time, 0) / duration / perView;
    const int32_t column = frame % across;
    const int32_t row = frame / across;
    if (across == 1) {
        outPan = startPan;
    } else {
        const float span = endPan - startPan;
        outPan = span == 360.0f ? startPan + float(column) * span / float(across)
                                : startPan + float(column) * span / float(across - 1);
    }
    outTilt = down == 1 ? startTilt : startTilt - float(row) * (startTilt - endTilt) / float(down - 1);
    return 0;
}
