#pragma once
// The equatorial guides' options (class 'CSOp', name 10092/5, layer 5000): the celestial
// equator, a meridian, the RA/Dec grid, the celestial poles and the reference axes, with the
// commands 5030-5035 and panel 1119.

#include "guides/base/TGuideOptionsBase.h"

class TEquatorialOptions : public TGuideOptionsBase
{
public:
    static constexpr FourCharCode kClassID = FourCC("CSOp");
    static constexpr int32_t kLayerID = 5000;
    static constexpr int32_t kGroupID = 6100;

    TEquatorialOptions();
    // The class registry's form: name and number come with ReadStream.
    explicit TEquatorialOptions(LStream* stream);

    FourCharCode GetClassID() const override { return kClassID; }
    // The stored record, then the equatorial name and number again whatever it held.
    void ReadStream(LStream& stream, int32_t version) override;
    int16_t GetPanelID() const override;
    int32_t GetOptionsCommand() const override { return 0; }
    int32_t GetLabelsCommand() const override { return 0; }
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    void SetDefaults() override;
    // The group row (or, without the edition's full features, the reduced rows) for browser
    // 1000, the element rows for the group.
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
};
