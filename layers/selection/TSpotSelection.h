#pragma once
// A spot on the sky rather than an object: a direction in one coordinate frame, with two sizes in
// degrees (-1 means none). A spot with a width above zero asks to be shown with that field of
// view. The sky view follows such spots for its centre; they are not selectable objects unless
// marked so.

#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"

class TSpotSelection : public TSelection
{
public:
    static constexpr OSType kClassID = FourCC("SpSe");

    TSpotSelection(const TPolar& direction, int32_t frame, double widthDegrees,
                   double heightDegrees);
    TSpotSelection(const TSpotSelection& other) = default;

    TSelection* Clone() const override { return new TSpotSelection(*this); }
    bool IsEqual(const TSelection& other) const override;
    bool IsObject() const override { return mIsObject; }
    void SetIsObject(bool on) { mIsObject = on; }
    OSType GetClassID() const override { return kClassID; }
    std::string GetName() const override { return std::string(); }
    // In the spot's own frame as stored; in another frame through the installed converter
    // (false without one).
    bool GetPosition(int16_t frame, TPolar& outPosition, const void* context) const override;
    void GetAngularWidthAndHeight(double& outWidth, double& outHeight) const override;

    const TPolar& GetDirection() const { return mDirection; }
    int32_t GetFrame() const { return mFrame; }
    double GetWidthDegrees() const { return mWidth; }
    double GetHeightDegrees() const { return mHeight; }

    // Turns a unit vector of one frame into another for the context (a situation); installed by
    // the sky view.
    using FrameConverter = bool (*)(const void* context, int32_t fromFrame, int32_t toFrame,
                                    const TCartesian& in, TCartesian& out);
    static void SetFrameConverter(FrameConverter converter);

private:
    TPolar mDirection;
    int32_t mFrame;
    double mWidth;
    double mHeight;
    bool mIsObject = false;
};
