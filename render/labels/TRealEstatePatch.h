#pragma once
// A taken screen area of the current picture that can draw itself once the layers are done.

#include "render/labels/TRotatedRect.h"

class TLabelPassScene;
using TLabelPassScene = TLabelPassScene;

class TRealEstatePatch : public TRotatedRect {
public:
    // The angle, size and centre of the rectangle; its corners are computed again when needed.
    explicit TRealEstatePatch(const TRotatedRect& rect);
    explicit TRealEstatePatch(const FRect& rect);
    virtual ~TRealEstatePatch() = default;
    // The base draws nothing and marks itself drawn.
    virtual void Draw(TLabelPassScene& scene);

    bool drawn = false;
};
