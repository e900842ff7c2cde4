#pragma once
// One name candidate of a name list: the object's point and text, its label area, placement
// code, priority key and the ways it may move when blocked.

#include "render/labels/TRotatedRect.h"

#include <cstdint>
#include <memory>

class TNameDrawer {
public:
    TNameDrawer(const FPoint& point, const unsigned char* text, int32_t key, bool symbolFirst,
                float offset, int32_t identifier, int32_t sizeReduction, bool mayMove,
                double intensity);
    virtual ~TNameDrawer() = default;

    // Moves a blocked plain label once: to the left of its point, or just below or above the
    // blocker; a rotated one through its object to the opposite side. True when moved (and, for
    // the mirror, no longer overlapping the blocker).
    bool TryAlternative(TRotatedRect& blocker, int32_t markerSize);
    bool MirrorAndTest(TRotatedRect& blocker);

    TNameDrawer* next = nullptr; // the list owns its candidates
    FPoint point;
    std::unique_ptr<unsigned char[]> text; // length-prefixed
    TRotatedRect rect;
    bool rotated = false;
    uint8_t placement = 0;
    bool symbolFirst;
    int32_t key;
    float offset;
    int32_t sizeReduction;
    int32_t identifier;
    double intensity;
    bool active = true;
    bool mayMove;
};
