#pragma once
// The galactic guides' options (class 'GSOp', name 10092/7, layer 5500): the galactic equator,
// its meridian, the grid of galactic longitude and latitude, the galactic poles and the spatial
// guides centred on the galactic centre, with the commands 5050-5055 and panel 1121.

#include "guides/base/TGuideFamilyOptions.h"

class TGalacticOptions : public TGuideFamilyOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("GSOp");
    static constexpr int32_t kLayerID = 5500;
    static constexpr int32_t kGroupID = 6200;
    static const GuideFamily kFamily;

    TGalacticOptions() : TGuideFamilyOptions(kFamily) {}
    explicit TGalacticOptions(LStream* stream) : TGuideFamilyOptions(stream, kFamily) {}

    FourCharCode GetClassID() const override { return kClassID; }
    void SetDefaults() override;
    // With the edition's full features the group row for browser 1000; the five element rows for
    // the group.
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
};
