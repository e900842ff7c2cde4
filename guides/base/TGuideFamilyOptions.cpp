// The guide families' shared identity, panel and commands.
#include "guides/base/TGuideFamilyOptions.h"

TGuideFamilyOptions::TGuideFamilyOptions(const GuideFamily& family) : TGuideOptionsBase(kBrowserID), mFamily(family)
{
    mPanelPageID = family.panelPage;
    mGridChoiceValue = family.gridChoice;
    SetIdentity();
}

TGuideFamilyOptions::TGuideFamilyOptions(LStream* stream, const GuideFamily& family)
    : TGuideOptionsBase(stream, kBrowserID), mFamily(family)
{
    mPanelPageID = family.panelPage;
    mGridChoiceValue = family.gridChoice;
}

void TGuideFamilyOptions::SetIdentity()
{
    SetNameAndNumber(mFamily.layerID, LStr255(int16_t(10092), mFamily.nameItem));
}

void TGuideFamilyOptions::ReadStream(LStream& stream, int32_t version)
{
    TGuideOptionsBase::ReadStream(stream, version);
    SetIdentity();
}

int16_t TGuideFamilyOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(true);
    return product != nullptr ? (product->*mFamily.panelID)() : mFamily.defaultPanelID;
}

void TGuideFamilyOptions::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                                            bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    if (!FindGuideCommandStatus(mFamily.commands, mFamily.commandCount, command, outEnabled, outUsesMark, outMark))
        TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TGuideFamilyOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    bool handled = false;
    if (ObeyGuideCommand(situation, mFamily.commands, mFamily.commandCount, command, handled))
        return handled;
    return TLabelOptions::ObeyCommand(situation, command);
}
