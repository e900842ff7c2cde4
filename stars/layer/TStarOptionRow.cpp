#include "stars/layer/TStarOptionRow.h"

#include "stars/layer/TStarOptions.h"

#include "foundation/valuelist/TValueList.h"
#include "layers/framework/LayerSituation.h"
#include "layers/options/TMagnitudeCutItem.h"

#include <memory>

namespace {

constexpr int16_t kRowLabels = 10167;
constexpr int16_t kPresentKey = 3;

struct SRowKind {
    int16_t label;    // item of 10167 (0: the layer's name)
    int16_t key;      // item of the star options' keys (0: none of its own)
    int16_t panel;    // settings panel (32767: none, 0: the options' own)
};

SRowKind RowKind(TStarOptionRow::Kind kind)
{
    using Kind = TStarOptionRow::Kind;
    switch (kind) {
    case Kind::Group: return {0, 0, 0};
    case Kind::ExoplanetHosts: return {34, 21, TOptions::kNoPanel};
    case Kind::Variables: return {22, 12, TOptions::kNoPanel};
    case Kind::Binaries: return {23, 13, TOptions::kNoPanel};
    case Kind::ProperMotionVectors: return {24, 1, 1110};
    case Kind::DistanceCut: return {26, 7, 1109};
    case Kind::MagnitudeCut: return {27, 0, 1109};
    }
    return {0, 0, TOptions::kNoPanel};
}

} // namespace

TStarOptionRow::TStarOptionRow(Kind kind, LayerSituation* situation, TStarOptions* options)
    : mKind(kind), mSituation(situation), mOptions(options)
{
}

void TStarOptionRow::GetLabel(LStr255& outLabel) const
{
    const int16_t item = RowKind(mKind).label;
    if (item == 0)
        mOptions->GetLayerName(outLabel);
    else
        outLabel.AssignResource(kRowLabels, item);
}

bool TStarOptionRow::IsEnabled() const
{
    return mKind == Kind::Group || mOptions->GetEnabled().GetState();
}

bool TStarOptionRow::GetCheck() const
{
    switch (mKind) {
    case Kind::Group: return mOptions->GetEnabled().GetState();
    case Kind::ExoplanetHosts: return mOptions->mMarkExoplanetHosts.GetState();
    case Kind::Variables: return mOptions->mMarkVariables.GetState();
    case Kind::Binaries: return mOptions->mMarkBinaries.GetState();
    case Kind::ProperMotionVectors: return mOptions->mProperMotionVectors.GetState();
    case Kind::DistanceCut: return mOptions->mDistanceCutOn;
    case Kind::MagnitudeCut: return mOptions->IsCutOn();
    }
    return false;
}

void TStarOptionRow::SetCheck(bool on)
{
    if (mSituation == nullptr)
        return;
    switch (mKind) {
    case Kind::Group:
        mOptions->SetOnUndoable(mSituation, on);
        return;
    case Kind::MagnitudeCut:
        TMagnitudeCutItem(mSituation, mOptions).SetChecked(on);
        return;
    default: {
        auto values = std::make_unique<TValueList>(true, 2);
        values->SetBool(mOptions->MakeKey(TOptions::kKeyList, kPresentKey), true, false);
        values->SetBool(mOptions->MakeKey(TStarOptions::kKeyList, RowKind(mKind).key), on, false);
        mSituation->ApplyValuesUndoableByIds(std::move(values), 11000, 62);
        return;
    }
    }
}

TOptions* TStarOptionRow::GetBoundOptions() const { return mOptions; }

bool TStarOptionRow::HasSettingsPanel() const
{
    return GetSettingsPanelID() != TOptions::kNoPanel;
}

int16_t TStarOptionRow::GetSettingsPanelID() const
{
    const int16_t panel = RowKind(mKind).panel;
    return panel == 0 ? mOptions->GetPanelID() : panel;
}

void TStarOptionRow::OpenSettingsPanel()
{
    if (HasSettingsPanel())
        mOptions->OpenPanel(mSituation, GetSettingsPanelID());
}
