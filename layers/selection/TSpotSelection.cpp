#include "layers/selection/TSpotSelection.h"

#include "layers/selection/SelectionPicking.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/SelectionSituation.h"

#include "astro/TLocalizer.h"
#include "math/AngleMath.h"

TSpotSelection::TSpotSelection(const TPolar& direction, int32_t frame, double widthDegrees,
                               double heightDegrees)
    : TSelection(0, 0, 0), mDirection(direction), mFrame(frame), mWidth(widthDegrees), mHeight(heightDegrees)
{
    mDirection.radius = 1.0;
}

bool TSpotSelection::IsEqual(const TSelection& other) const
{
    const auto* spot = dynamic_cast<const TSpotSelection*>(&other);
    return spot != nullptr && spot->mFrame == mFrame && spot->mDirection == mDirection &&
           spot->mWidth == mWidth && spot->mHeight == mHeight;
}

void TSpotSelection::GetNativePosition(SelectionSituation* situation, TCartesian& outPosition) const
{
    outPosition = TCartesian(mDirection);
    if (situation != nullptr && mFrame != kFrameJ2000)
        situation->GetLocalizer().ConvertVector(mFrame, kFrameJ2000, TCartesian(mDirection), outPosition);
}

uint32_t TSpotSelection::GetCatalogueIndex(SelectionSituation* situation) const
{
    TCartesian direction;
    GetNativePosition(situation, direction);
    return MakeDirectionCode(direction);
}

bool TSpotSelection::GetPosition(SelectionSituation* situation, int32_t frame, TPolar& outPosition) const
{
    if (frame == mFrame) {
        outPosition = mDirection;
        return true;
    }
    if (!TSelection::GetPosition(situation, frame, outPosition))
        return false;
    outPosition.radius = 1.0;
    return true;
}

void TSpotSelection::GetAngularSize(LayerScene* scene, double& outWidth, double& outHeight) const
{
    if (mWidth > 0.0) {
        outWidth = mWidth * nc::kRadiansPerDegree;
        outHeight = mHeight * nc::kRadiansPerDegree;
    } else {
        AngularSizeFromView(scene, outWidth, outHeight);
    }
}

void TSpotSelection::AddContextMenuItems(LayerScene* scene, const FPoint&, std::vector<TContextualMenuItem>& ioItems,
                                         bool)
{
    const SelectionServices& services = GetSelectionServices();
    if (services.spotMenuItems)
        services.spotMenuItems(*this, scene, ioItems);
}
