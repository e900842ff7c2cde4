#pragma once
// What a guide family's options share beyond the guide settings: their identity (the layer id
// and the options name of string list 10092 they carry, also after a stream was read), the
// family's page of the guides' panel and its value of the panel's family selector, the panel
// the edition profile names, and the family's menu commands (toggles of its settings, one that
// opens the panel, and 5070-5074 for every guide layer). No separate options or labels command.

#include "framework/product/TProduct.h"
#include "guides/base/TGuideOptionsBase.h"

struct GuideFamily {
    int32_t layerID;
    int16_t nameItem; // of 10092
    int32_t panelPage;
    int32_t gridChoice;
    int16_t (TProduct::*panelID)() const;
    int16_t defaultPanelID;
    const TGuideOptionsBase::GuideCommand* commands;
    int commandCount;
};

class TGuideFamilyOptions : public TGuideOptionsBase
{
public:
    explicit TGuideFamilyOptions(const GuideFamily& family);
    // The class registry's form: name and number come with ReadStream.
    TGuideFamilyOptions(LStream* stream, const GuideFamily& family);

    // The stored record, then the family's name and number again whatever it held.
    void ReadStream(LStream& stream, int32_t version) override;
    int16_t GetPanelID() const override;
    int32_t GetOptionsCommand() const override { return 0; }
    int32_t GetLabelsCommand() const override { return 0; }
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;

    const GuideFamily& GetFamily() const { return mFamily; }

private:
    void SetIdentity();

    const GuideFamily& mFamily;
};
