#pragma once
// The image an image button draws: an interface the texture code fills in, made through a factory
// that the program installs. Without a factory, image buttons draw their frame only.

#include "math/Points.h"

#include <memory>

class LString;

class TButtonImage {
public:
    virtual ~TButtonImage() = default;
    virtual bool LoadByName(const LString& fileName) = 0;
    virtual bool IsValid() const = 0;
    // Width and height in pixels.
    virtual TPoint16 GetOriginalSize() const = 0;
    // Draws into the local rectangle with the transfer mode and opacity given.
    virtual void DrawInRect(const TRect16& rect, int32_t transferMode, float opacity) = 0;
};

using ButtonImageFactory = std::unique_ptr<TButtonImage> (*)();
void SetButtonImageFactory(ButtonImageFactory factory);
std::unique_ptr<TButtonImage> MakeButtonImage();
