#include "solarsystem/options/TPlanetOptionRows.h"

#include "solarsystem/options/TPlanetOptions.h"

#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/framework/LayerSituation.h"

#include <memory>

namespace {

constexpr int16_t kRowNames = 10167;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kSwitchUndoItem = 73;

using S = SPlanetOptionSettings;
constexpr TPlanetSwitchRow::SSwitch kTargets{31, 12, &S::targets, false};
constexpr TPlanetSwitchRow::SSwitch kDarkSide{32, 33, &S::darkSideHidden, true};
constexpr TPlanetSwitchRow::SSwitch kSurfaceGuides{44, 3, &S::surfaceGuides, false};
constexpr TPlanetSwitchRow::SSwitch kLocationMarkers{52, 36, &S::locationMarkers, false};
constexpr TPlanetSwitchRow::SSwitch kOutlines{57, 40, &S::surfaceFeatureOutlines, false};

} // namespace

// ---- The group row ----

TPlanetGroup::TPlanetGroup(LayerSituation* situation, TPlanetOptions* options)
    : mSituation(situation), mOptions(options)
{
}

void TPlanetGroup::GetLabel(LStr255& outLabel) const { mOptions->GetLayerName(outLabel); }

bool TPlanetGroup::IsContainer() const
{
    const TProduct* product = GetProduct(false);
    return product != nullptr && product->HasAdvancedFeatures();
}

int32_t TPlanetGroup::GetChildBranch() const { return TPlanetOptions::kSwitchRowsGroup; }

bool TPlanetGroup::GetCheck() const { return mOptions->GetEnabled().GetState(); }

void TPlanetGroup::SetCheck(bool on) { mOptions->SetOnUndoable(mSituation, on); }

bool TPlanetGroup::HasSettingsPanel() const { return GetSettingsPanelID() != TOptions::kNoPanel; }

int16_t TPlanetGroup::GetSettingsPanelID() const { return mOptions->GetPanelID(); }

void TPlanetGroup::OpenSettingsPanel()
{
    if (HasSettingsPanel())
        mOptions->OpenPanel(mSituation, GetSettingsPanelID());
}

TOptions* TPlanetGroup::GetBoundOptions() const { return mOptions; }

// ---- The switch rows ----

TPlanetSwitchRow::TPlanetSwitchRow(const SSwitch& which, LayerSituation* situation, TPlanetOptions* options)
    : mSwitch(which), mSituation(situation), mOptions(options)
{
}

void TPlanetSwitchRow::GetLabel(LStr255& outLabel) const { outLabel.AssignResource(kRowNames, mSwitch.nameItem); }

int32_t TPlanetSwitchRow::GetChildBranch() const { return TPlanetOptions::kSwitchRowsGroup; }

bool TPlanetSwitchRow::IsEnabled() const { return mOptions->GetEnabled().GetState(); }

bool TPlanetSwitchRow::GetCheck() const { return (mOptions->Settings().*mSwitch.flag) != mSwitch.inverted; }

void TPlanetSwitchRow::SetCheck(bool on)
{
    if (mSituation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(mOptions->MakeKey(TPlanetOptions::kKeyList, mSwitch.keyItem), on != mSwitch.inverted, false);
    mSituation->ApplyValuesUndoableByIds(std::move(values), kUndoTexts, kSwitchUndoItem);
}

int16_t TPlanetSwitchRow::GetSettingsPanelID() const { return TOptions::kNoPanel; }

TOptions* TPlanetSwitchRow::GetBoundOptions() const { return mOptions; }

TTargetsItem::TTargetsItem(LayerSituation* situation, TPlanetOptions* options)
    : TPlanetSwitchRow(kTargets, situation, options)
{
}

TDarksideItem::TDarksideItem(LayerSituation* situation, TPlanetOptions* options)
    : TPlanetSwitchRow(kDarkSide, situation, options)
{
}

TSurfaceGuidesItem::TSurfaceGuidesItem(LayerSituation* situation, TPlanetOptions* options)
    : TPlanetSwitchRow(kSurfaceGuides, situation, options)
{
}

TLocationMarkersItem::TLocationMarkersItem(LayerSituation* situation, TPlanetOptions* options)
    : TPlanetSwitchRow(kLocationMarkers, situation, options)
{
}

TSurfaceFeatureOutlinesItem::TSurfaceFeatureOutlinesItem(LayerSituation* situation, TPlanetOptions* options)
    : TPlanetSwitchRow(kOutlines, situation, options)
{
}

// ---- The planet options' answer to the browser ----

void TPlanetOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                                    void* parentRow)
{
    if (groupID == GetMenuGroup())
        browser.AddSettingRow(std::make_unique<TPlanetGroup>(situation, this), parentRow);
    if (groupID == kSwitchRowsGroup) {
        browser.AddSettingRow(std::make_unique<TTargetsItem>(situation, this), parentRow);
        browser.AddSettingRow(std::make_unique<TDarksideItem>(situation, this), parentRow);
        browser.AddSettingRow(std::make_unique<TSurfaceGuidesItem>(situation, this), parentRow);
        browser.AddSettingRow(std::make_unique<TLocationMarkersItem>(situation, this), parentRow);
        browser.AddSettingRow(std::make_unique<TSurfaceFeatureOutlinesItem>(situation, this), parentRow);
    }
}
