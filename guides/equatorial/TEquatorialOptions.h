#pragma once
// The equatorial guides' options (class 'CSOp', name 10092/5, layer 5000): the celestial
// equator, a meridian, the RA/Dec grid, the celestial poles and the reference axes, with the
// commands 5030-5035 and panel 1119.

#include "guides/base/TGuideFamilyOptions.h"

class TEquatorialOptions : public TGuideFamilyOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("CSOp");
    static constexpr int32_t kLayerID = 5000;
    static constexpr int32_t kGroupID = 6100;
    static const GuideFamily kFamily;

    TEquatorialOptions() : TGuideFamilyOptions(kFamily) {}
    explicit TEquatorialOptions(LStream* stream) : TGuideFamilyOptions(stream, kFamily) {}

    FourCharCode GetClassID() const override { return kClassID; }
    void SetDefaults() override;
    // The group row (or, without the edition's full features, the reduced rows) for browser
    // 1000, the element rows for the group.
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
};
