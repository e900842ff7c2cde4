// The on-screen information's handler and its line texts.
#include "guides/info/TInfoLH.h"

#include "foundation/valuelist/TValueList.h"
#include "guides/info/TInfoLayer.h"
#include "guides/info/TInfoOptions.h"
#include "layers/handlers/TDataFolderScan.h"

namespace {

// Each text's default (an item of 10036) and key (an item of 10102).
constexpr int16_t kTextItems[TInfoLH::kLineTextCount][2] = {
    {1, 15}, {2, 16}, {3, 17}, {4, 18}, {5, 19}, {6, 20}, {7, 21}, {8, 22},
    {22, 24}, {23, 25}, {12, 26}, {18, 32}, {19, 33},
};
constexpr int16_t kDefaultsList = 10036;
constexpr int16_t kKeysList = 10102;

const LStr255& EmptyText()
{
    static const LStr255 sEmpty;
    return sEmpty;
}

} // namespace

TInfoLH::TInfoLH() : TLayerHandler(kID, kID)
{
    SetOptionsPair(new TInfoOptions(), new TInfoOptions());
}

TLayer* TInfoLH::MakeLayer(LayerSituation* situation) { return new TInfoLayer(situation, this); }

void TInfoLH::InitDefaults()
{
    for (int i = 0; i < kLineTextCount; ++i)
        mLineTexts[size_t(i)].AssignResource(kDefaultsList, kTextItems[i][0]);
}

void TInfoLH::ReadFromValueList(TValueList& values)
{
    for (int i = 0; i < kLineTextCount; ++i) {
        LStr255 text;
        if (values.GetStringRes(kKeysList, kTextItems[i][1], text) && text.Length() != 0)
            mLineTexts[size_t(i)] = text;
    }
}

void TInfoLH::WriteToValueList(TValueList& values)
{
    for (int i = 0; i < kLineTextCount; ++i)
        values.SetStringRes(kKeysList, kTextItems[i][1], LStr255(mLineTexts[size_t(i)]), false);
}

const LString& TInfoLH::GetLineText(int number) const
{
    return number >= 1 && number <= kLineTextCount ? mLineTexts[size_t(number - 1)] : EmptyText();
}

void TInfoLH::SetLineText(int number, const LString& text)
{
    if (number >= 1 && number <= kLineTextCount)
        mLineTexts[size_t(number - 1)] = text;
}

void InstallInfoHandler(ScanHooks& hooks)
{
    auto others = hooks.makeBuiltInHandler;
    hooks.makeBuiltInHandler = [others](int32_t id) -> TLayerHandler* {
        if (id == TInfoLH::kID)
            return new TInfoLH();
        return others ? others(id) : nullptr;
    };
}
