// Moving blocked names.
#include "render/labels/TNameDrawer.h"

#include <cstring>

TNameDrawer::TNameDrawer(const FPoint& inPoint, const unsigned char* inText, int32_t inKey,
                         bool inSymbolFirst, float inOffset, int32_t inIdentifier,
                         int32_t inSizeReduction, bool inMayMove, double inIntensity)
    : point(inPoint),
      rect(FRect(0, 0, 0, 0)),
      symbolFirst(inSymbolFirst),
      key(inKey),
      offset(inOffset),
      sizeReduction(inSizeReduction),
      identifier(inIdentifier),
      intensity(inIntensity),
      mayMove(inMayMove)
{
    const uint8_t length = inText != nullptr ? inText[0] : 0;
    text.reset(new unsigned char[size_t(length) + 1]);
    text[0] = length;
    if (length != 0)
        std::memcpy(&text[1], inText + 1, length);
}

bool TNameDrawer::MirrorAndTest(TRotatedRect& blocker)
{
    rect.centre = {2.0f * point.v - rect.centre.v, 2.0f * point.h - rect.centre.h};
    rect.computed = false; // the corners belong to the old place
    return !blocker.Intersects(rect);
}

bool TNameDrawer::TryAlternative(TRotatedRect& blocker, int32_t markerSize)
{
    if (rotated)
        return MirrorAndTest(blocker);
    FRect a = rect.GetBounds();
    const FRect b = blocker.GetBounds();
    if (placement != 0 && placement != 1)
        return false;
    if (a.left <= b.left) {
        const float width = a.GetSpan(true);
        a.right = a.left - 2.0f * offset;
        a.left = a.right - width;
        if (placement == 1)
            placement = 6;
    } else {
        FRect overlap;
        a.SetIntersection(b, overlap);
        const float height = a.bottom - a.top;
        const float overlapHeight = overlap.bottom - overlap.top;
        const int32_t half = markerSize / 2;
        const int32_t quarter = markerSize / 4;
        if (overlap.top == a.top) {
            a.top = overlap.bottom + 1.0f;
            a.bottom = a.top + height;
            if (placement != 0)
                placement = half < overlapHeight ? 3 : quarter < overlapHeight ? 2 : 1;
        } else if (overlap.bottom == a.bottom) {
            a.bottom = overlap.top - 1.0f;
            a.top = a.bottom - height;
            if (placement != 0)
                placement = half < overlapHeight ? 5 : quarter < overlapHeight ? 4 : 1;
        } else {
            return false;
        }
    }
    rect = TRotatedRect(a);
    return true;
}
