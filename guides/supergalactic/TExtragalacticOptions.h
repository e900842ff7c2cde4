#pragma once
// The supergalactic guides' options (class 'EgOp', name 10092/23, layer 5600): the supergalactic
// equator, its meridian, grid and poles, and the spatial guides drawn by default as the axis
// tripod centred on the observer's place, with the commands 5080-5085 and panel 1124.

#include "guides/base/TGuideFamilyOptions.h"

class TExtragalacticOptions : public TGuideFamilyOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("EgOp");
    static constexpr int32_t kLayerID = 5600;
    static constexpr int32_t kGroupID = 6300;
    static const GuideFamily kFamily;

    TExtragalacticOptions() : TGuideFamilyOptions(kFamily) {}
    explicit TExtragalacticOptions(LStream* stream) : TGuideFamilyOptions(stream, kFamily) {}

    FourCharCode GetClassID() const override { return kClassID; }
    void SetDefaults() override;
    // The plane grid in a colour of its own, the tripod, centred on the observer's place.
    void SetCommonSpatialDefaults() override;
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
};
