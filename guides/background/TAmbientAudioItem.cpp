#include "guides/background/TAmbientAudioItem.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/background/TAmbientAudioOptions.h"
#include "layers/framework/LayerSituation.h"

#include <memory>

TAmbientAudioItem::TAmbientAudioItem(LayerSituation* situation, TAmbientAudioOptions* options)
    : mSituation(situation), mOptions(options)
{
}

void TAmbientAudioItem::GetLabel(LStr255& outLabel) const { outLabel = LStr255(int16_t(10167), int16_t(58)); }

bool TAmbientAudioItem::GetCheck() const { return mOptions->IsSoundOn(); }

void TAmbientAudioItem::SetCheck(bool on)
{
    if (mSituation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(mOptions->MakeKey(TAmbientAudioOptions::kKeyList, TAmbientAudioOptions::kOnKey), on, false);
    mSituation->ApplyValuesUndoableByIds(std::move(values), 11000, TAmbientAudioOptions::kUndoItem);
}

int16_t TAmbientAudioItem::GetSettingsPanelID() const { return mOptions->GetPanelID(); }

void TAmbientAudioItem::OpenSettingsPanel() { mOptions->OpenPanel(mSituation, mOptions->GetPanelID()); }

TOptions* TAmbientAudioItem::GetBoundOptions() const { return mOptions; }
