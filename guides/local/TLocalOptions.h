#pragma once
// The local guides' options (class 'LSOp', name 10092/4, layer 3000): the horizon line (the
// frame's equator), the local meridian, the alt-az grid, the zenith and nadir and the spatial
// guides, with the commands 5013 and 5020-5025 (disabled away from a body's surface) and panel
// 1118.

#include "guides/base/TGuideFamilyOptions.h"

class TLocalOptions : public TGuideFamilyOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("LSOp");
    static constexpr int32_t kLayerID = 3000;
    static constexpr int32_t kGroupID = 6400;
    static const GuideFamily kFamily;

    TLocalOptions() : TGuideFamilyOptions(kFamily) {}
    explicit TLocalOptions(LStream* stream) : TGuideFamilyOptions(stream, kFamily) {}

    FourCharCode GetClassID() const override { return kClassID; }
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    void SetDefaults() override;
    // The group row (or, without the edition's full features, the reduced rows) for browser
    // 1000, the element rows for the group.
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
};
