#pragma once
// One look of a texture button: an image file of the textures folder, loaded on its first
// draw, drawn at its own size centred in the button's frame.

#include "foundation/strings/LString.h"

#include <memory>

class TButtonImage;
struct TRect16;

class TTextureLook {
public:
    explicit TTextureLook(const LString& name);
    ~TTextureLook();
    TTextureLook(const TTextureLook&) = delete;
    TTextureLook& operator=(const TTextureLook&) = delete;

    // The picture's rectangle for a frame: centred, at its own size (a missing picture is 0 x 0).
    TRect16 CentredIn(const TRect16& frame);
    void DrawCentred(const TRect16& frame, int16_t transferMode);
    const LString& GetName() const { return mName; }

private:
    TButtonImage* Image();

    LStr255 mName;
    std::unique_ptr<TButtonImage> mImage;
    bool mTried = false;
};
