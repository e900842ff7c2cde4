#pragma once
// The common base of every selection that stands for one star of a star catalogue. It keeps the
// three base values every star selection shares (kind 2003, the star layer's id 9000, draw order
// 9500) and settles the size of a selected star in the window: the disc the star layer
// draws for a star of that magnitude. Copying, the position, the catalogue index and equality are
// each catalogue's own.

#include "layers/selection/TSelection.h"

#include <cstdint>

class TStarLayer;

class TStarSelection : public TSelection {
public:
    static constexpr int16_t kTypeCode = 2003;
    static constexpr int32_t kStarLayerID = 9000;
    static constexpr int32_t kIdentifier = 9500;

    TStarSelection(int16_t kindCode, int32_t layerID, int32_t drawOrder);
    TStarSelection(const TStarSelection& other);
    explicit TStarSelection(LStream* stream);

    TSelection* Clone() const override = 0;
    bool IsEqual(const TSelection& other) const override = 0;
    bool IsStar() const override { return true; }

    // The base's window point and answer; the size is the star layer's disc for the magnitude
    // (the base's size when the scene's situation has no such layer).
    bool GetScreenPosition(LayerScene* scene, FPoint& outPoint, float& outSize) const override;

    // Hundredths of a magnitude, truncated toward zero (0.999 gives 99, -1.466 gives -146); a
    // value one rounding step short of a whole hundredth (1.46 stored as 1.4599999...) counts as
    // that hundredth. NaN gives the faintest value.
    static int16_t MagnitudeHundredths(double magnitude);

    // The layer of the scene's situation whose id is the selection's layer id, when it is a star
    // layer.
    TStarLayer* FindStarLayer(LayerScene* scene) const;
};
