#pragma once
// A selection that carries only a field of view (degrees): the sky view locks its field of view
// to it and glides there. It names no object and has no position.

#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"

class TZoomSelection : public TSelection
{
public:
    static constexpr OSType kClassID = FourCC("ZoSe");

    TZoomSelection(double widthDegrees, double heightDegrees)
        : TSelection(0, 0, 0), mWidth(widthDegrees), mHeight(heightDegrees)
    {
    }
    TZoomSelection(const TZoomSelection& other) = default;

    TSelection* Clone() const override { return new TZoomSelection(*this); }
    bool IsEqual(const TSelection& other) const override
    {
        const auto* zoom = dynamic_cast<const TZoomSelection*>(&other);
        return zoom != nullptr && zoom->mWidth == mWidth && zoom->mHeight == mHeight;
    }
    bool IsObject() const override { return false; }
    // No direction: a view that follows it keeps looking where it looks.
    bool GetPosition(SelectionSituation*, int32_t, TPolar&) const override { return false; }
    OSType GetClassID() const override { return kClassID; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation*, TCartesian& outPosition) const override { outPosition = TCartesian(); }
    // Radians.
    void GetAngularSize(LayerScene*, double& outWidth, double& outHeight) const override
    {
        outWidth = mWidth * 0.017453292519943295;
        outHeight = mHeight * 0.017453292519943295;
    }
    double GetWidthDegrees() const { return mWidth; }
    double GetHeightDegrees() const { return mHeight; }

private:
    double mWidth;
    double mHeight;
};
