// The on-screen information's options-browser rows.
#include "guides/info/TInfoOptionRows.h"

#include "framework/product/TProduct.h"
#include "guides/info/TInfoOptions.h"
#include "layers/framework/LayerSituation.h"

#include <memory>

namespace {

bool HasAdvancedFeatures()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr && product->HasAdvancedFeatures();
}

} // namespace

TInfoOptionRow::TInfoOptionRow(Kind kind, LayerSituation* situation, TInfoOptions* options)
    : mKind(kind), mSituation(situation), mOptions(options)
{
}

void TInfoOptionRow::GetLabel(LStr255& outLabel) const
{
    switch (mKind) {
    case Kind::Group: mOptions->GetLayerName(outLabel); break;
    case Kind::Compass: outLabel.AssignResource(10167, 28); break;
    case Kind::OnlyWhileScrolling: outLabel.AssignResource(10167, 45); break;
    }
}

bool TInfoOptionRow::IsContainer() const { return mKind == Kind::Group && HasAdvancedFeatures(); }

int32_t TInfoOptionRow::GetSortRank() const
{
    switch (mKind) {
    case Kind::Group: return kGroupRank;
    case Kind::Compass: return kCompassRank;
    default: return kScrollingRank;
    }
}

bool TInfoOptionRow::GetCheck() const
{
    switch (mKind) {
    case Kind::Group: return mOptions->IsOn();
    case Kind::Compass: return mOptions->mShowCompass;
    default: return mOptions->mShowOnlyWhileScrolling;
    }
}

void TInfoOptionRow::SetCheck(bool on)
{
    if (mKind == Kind::Group) {
        mOptions->SetOnUndoable(mSituation, on);
        return;
    }
    (mKind == Kind::Compass ? mOptions->mShowCompass : mOptions->mShowOnlyWhileScrolling) = on;
    if (mSituation != nullptr)
        mSituation->SetModified(true);
}

bool TInfoOptionRow::HasSettingsPanel() const
{
    switch (mKind) {
    case Kind::Group: return true;
    case Kind::Compass: return HasAdvancedFeatures();
    default: return false;
    }
}

int16_t TInfoOptionRow::GetSettingsPanelID() const { return HasSettingsPanel() ? mOptions->GetPanelID() : 0; }

void TInfoOptionRow::OpenSettingsPanel()
{
    if (HasSettingsPanel())
        mOptions->OpenPanel(mSituation, mOptions->GetPanelID());
}

void AddInfoOptionRows(LayerSituation* situation, TInfoOptions& options, OptionsBrowser& browser, int32_t groupID,
                       void* parentRow)
{
    using Kind = TInfoOptionRow::Kind;
    if (groupID == options.GetMenuGroup())
        browser.AddSettingRow(std::make_unique<TInfoOptionRow>(HasAdvancedFeatures() ? Kind::Group : Kind::Compass,
                                                               situation, &options),
                              parentRow);
    if (groupID == TInfoOptionRow::kGroupID)
        browser.AddSettingRow(std::make_unique<TInfoOptionRow>(Kind::OnlyWhileScrolling, situation, &options),
                              parentRow);
}

void TInfoOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                                  void* parentRow)
{
    AddInfoOptionRows(situation, *this, browser, groupID, parentRow);
}
