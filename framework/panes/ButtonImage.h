#pragma once
// The image an image button draws: an interface the texture code fills in, made through a factory
// that the program installs. Without a factory, image buttons draw their frame only.

#include "math/Points.h"
#include "platform/quicktime/Files.h"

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

    // What theme pictures ask besides; an image that cannot do it answers as not loaded and
    // draws nothing.
    virtual bool IsLoaded() const { return IsValid(); }
    // Lets go of the pixels; the next drawing finds the image not loaded.
    virtual void Purge() {}
    // Loads the file it came from again, for the current drawing device.
    virtual bool Reload() { return false; }
    // Loads the file at full size unless the image holds it already.
    virtual bool LoadFileIfNeeded(const FSSpec&) { return false; }
    // The bounds source rectangles are taken in (its pixels: top 0, left 0 at full size).
    virtual TRect16 GetImageBounds() const
    {
        const TPoint16 size = GetOriginalSize();
        return TRect16{0, 0, size.v, size.h};
    }
    // Draws the source part (image coordinates) into the destination.
    virtual void DrawRect(const FRect&, const FRect&, float, int32_t) {}
};

using ButtonImageFactory = std::unique_ptr<TButtonImage> (*)();
void SetButtonImageFactory(ButtonImageFactory factory);
std::unique_ptr<TButtonImage> MakeButtonImage();
