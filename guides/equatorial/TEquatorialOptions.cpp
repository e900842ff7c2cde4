// The equatorial guides' identity, defaults and commands.
#include "guides/equatorial/TEquatorialOptions.h"

#include "framework/product/TProduct.h"
#include "guides/base/TGuideOptionRow.h"

namespace {

constexpr TGuideOptionsBase::GuideCommand kCommands[] = {
    {5030, TGuideOptionsBase::kEquatorKey}, {5031, TGuideOptionsBase::kMeridianKey},
    {5032, TGuideOptionsBase::kGridKey}, {5033, TGuideOptionsBase::kPolesKey},
    {5034, TGuideOptionsBase::kThreeDKey}, {5035, 0}};
constexpr int kCommandCount = int(sizeof kCommands / sizeof kCommands[0]);

} // namespace

TEquatorialOptions::TEquatorialOptions() : TGuideOptionsBase(kBrowserID)
{
    mPanelPageID = 20131;
    mGridChoiceValue = 3;
    SetNameAndNumber(kLayerID, LStr255(int16_t(10092), int16_t(5)));
}

TEquatorialOptions::TEquatorialOptions(LStream* stream) : TGuideOptionsBase(stream, kBrowserID)
{
    mPanelPageID = 20131;
    mGridChoiceValue = 3;
}

void TEquatorialOptions::ReadStream(LStream& stream, int32_t version)
{
    TGuideOptionsBase::ReadStream(stream, version);
    SetNameAndNumber(kLayerID, LStr255(int16_t(10092), int16_t(5)));
}

int16_t TEquatorialOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(true);
    return product != nullptr ? product->GetEquatorialOptionsPanelID() : int16_t(1119);
}

void TEquatorialOptions::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                                           bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    if (!FindGuideCommandStatus(kCommands, kCommandCount, command, outEnabled, outUsesMark, outMark))
        TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TEquatorialOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    bool handled = false;
    if (ObeyGuideCommand(situation, kCommands, kCommandCount, command, handled))
        return handled;
    return TLabelOptions::ObeyCommand(situation, command);
}

void TEquatorialOptions::SetDefaults()
{
    static constexpr int32_t kCodes[4] = {1, 2, 6, 5};
    SetFamilyDefaults(RGBColor{0x5555, 0x0000, 0x0000}, RGBColor{0xCCCC, 0x0000, 0x0000}, kCodes);
}

void TEquatorialOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID, void* parentRow)
{
    static constexpr int16_t kReduced[][2] = {{4, 36}, {1, 37}, {0, 0}};
    static constexpr int16_t kElements[][2] = {{2, 19}, {3, 18}, {4, 17}, {1, 20}, {8, 21}, {0, 0}};
    AddGuideRows(situation, *this, browser, groupID, parentRow, GuideRowSet{kGroupID, 8, 14100, kElements, kReduced});
}
