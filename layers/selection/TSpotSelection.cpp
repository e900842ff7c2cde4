#include "layers/selection/TSpotSelection.h"

#include "math/AngleMath.h"

namespace {
TSpotSelection::FrameConverter sConverter = nullptr;
} // namespace

TSpotSelection::TSpotSelection(const TPolar& direction, int32_t frame, double widthDegrees,
                               double heightDegrees)
    : mDirection(direction), mFrame(frame), mWidth(widthDegrees), mHeight(heightDegrees)
{
    mDirection.radius = 1.0;
}

bool TSpotSelection::IsEqual(const TSelection& other) const
{
    const auto* spot = dynamic_cast<const TSpotSelection*>(&other);
    return spot != nullptr && spot->mFrame == mFrame && spot->mDirection == mDirection &&
           spot->mWidth == mWidth && spot->mHeight == mHeight;
}

bool TSpotSelection::GetPosition(int16_t frame, TPolar& outPosition, const void* context) const
{
    if (frame == mFrame) {
        outPosition = mDirection;
        return true;
    }
    if (sConverter == nullptr)
        return false;
    TCartesian converted;
    if (!sConverter(context, mFrame, frame, TCartesian(mDirection), converted))
        return false;
    outPosition = TPolar(converted);
    outPosition.radius = 1.0;
    return true;
}

void TSpotSelection::GetAngularWidthAndHeight(double& outWidth, double& outHeight) const
{
    if (mWidth > 0.0) {
        outWidth = mWidth * nc::kRadiansPerDegree;
        outHeight = mHeight * nc::kRadiansPerDegree;
    } else {
        outWidth = outHeight = 0.0;
    }
}

void TSpotSelection::SetFrameConverter(FrameConverter converter)
{
    sConverter = converter;
}
