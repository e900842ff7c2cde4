#pragma once
// A spot on the sky rather than an object: a direction in one coordinate frame, with two sizes in
// degrees (-1 means none). A spot with a width above zero asks to be shown with that field of
// view. The sky view follows such spots for its centre; they are not selectable objects unless
// marked so. Its type is `Zxxx`.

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
    OSType GetObjectType() const override { return FourCC("Zxxx"); }
    // The direction's code (MakeDirectionCode of its J2000 direction).
    uint32_t GetCatalogueIndex(SelectionSituation* situation) const override;
    // The stored direction turned into J2000 through the situation's localizer (as stored
    // without a situation).
    void GetNativePosition(SelectionSituation* situation, TCartesian& outPosition) const override;
    // In the spot's own frame as stored; in another frame through the situation.
    bool GetPosition(SelectionSituation* situation, int32_t frame, TPolar& outPosition) const override;
    // The spot's own sizes, or the view's when it has none.
    void GetAngularSize(LayerScene* scene, double& outWidth, double& outHeight) const override;
    // The spot's menu in place of the base's: centring on it and the main display switches (the
    // selection code's, through the selection services).
    void AddContextMenuItems(LayerScene* scene, const FPoint& point, std::vector<TContextualMenuItem>& ioItems,
                             bool flag) override;

    using TSelection::GetDirection; // the unit direction of every selection stays callable
    const TPolar& GetDirection() const { return mDirection; }
    int32_t GetFrame() const { return mFrame; }
    double GetWidthDegrees() const { return mWidth; }
    double GetHeightDegrees() const { return mHeight; }

private:
    TPolar mDirection;
    int32_t mFrame;
    double mWidth;
    double mHeight;
    bool mIsObject = false;
};
