#include "guides/background/TBackgroundOptionRow.h"

#include "foundation/valuelist/TValueList.h"
#include "guides/background/BackgroundServices.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TBackgroundOptions.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "layers/framework/LayerSituation.h"
#include "skyview/scene/TScene.h"

#include <memory>

TBackgroundOptionRow::TBackgroundOptionRow(Kind kind, LayerSituation* situation, TBackgroundOptions* options,
                                           const TDistantLightPollutionSource* source)
    : mKind(kind), mSituation(situation), mOptions(options), mSource(source),
      mSourceSerial(source != nullptr ? source->GetSerial() : 0)
{
}

TDistantLightPollutionSource* TBackgroundOptionRow::Source() const
{
    if (mSource == nullptr || sBackgroundLH == nullptr)
        return nullptr;
    for (const auto& held : sBackgroundLH->GetDistantSources())
        if (held.get() == mSource && held->GetSerial() == mSourceSerial)
            return held.get();
    return nullptr;
}

void TBackgroundOptionRow::GetLabel(LStr255& outLabel) const
{
    switch (mKind) {
    case Kind::Daylight:
        outLabel = LStr255(int16_t(10167), int16_t(33));
        break;
    case Kind::LocalLightPollution:
        outLabel = LStr255(int16_t(10167), int16_t(40));
        break;
    case Kind::DistantGroup:
        outLabel = LStr255(int16_t(10167), int16_t(41));
        break;
    case Kind::Source:
        if (const TDistantLightPollutionSource* source = Source())
            outLabel = source->mName;
        else
            outLabel = LStr255();
        break;
    }
}

int32_t TBackgroundOptionRow::GetSortRank() const
{
    switch (mKind) {
    case Kind::LocalLightPollution:
        return 15000;
    case Kind::DistantGroup:
        return 15010;
    default:
        return 8000;
    }
}

bool TBackgroundOptionRow::IsEnabled() const
{
    if (mKind != Kind::Source)
        return true;
    return Source() != nullptr && mOptions->mDistantLightPollution.GetState();
}

bool TBackgroundOptionRow::GetCheck() const
{
    switch (mKind) {
    case Kind::Daylight:
        return mOptions->mDaylight.GetState();
    case Kind::LocalLightPollution:
        return mOptions->mLocalLightPollution.GetState();
    case Kind::DistantGroup:
        return mOptions->mDistantLightPollution.GetState();
    case Kind::Source: {
        const TDistantLightPollutionSource* source = Source();
        return source != nullptr && source->mOn.GetState();
    }
    }
    return false;
}

void TBackgroundOptionRow::SetCheck(bool on)
{
    if (mKind == Kind::Source) {
        if (TDistantLightPollutionSource* source = Source()) {
            source->mOn.Set(on, mSituation, nullptr);
            TScene::RedrawAllScenes(true);
        }
        return;
    }
    if (mSituation == nullptr)
        return;
    int16_t item = TBackgroundOptions::kDaylightKey;
    int16_t undoItem = 63;
    if (mKind == Kind::Daylight)
        undoItem = mOptions->mDaylight.GetState() ? 34 : 35;
    else if (mKind == Kind::LocalLightPollution)
        item = TBackgroundOptions::kLocalKey;
    else
        item = TBackgroundOptions::kDistantKey;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(mOptions->MakeKey(TBackgroundOptions::kKeyList, item), on, false);
    mSituation->ApplyValuesUndoableByIds(std::move(values), 11000, undoItem);
}

bool TBackgroundOptionRow::HasSettingsPanel() const
{
    if (mKind == Kind::Source)
        return static_cast<bool>(GetBackgroundServices().openSourceDialog) && Source() != nullptr;
    return mKind == Kind::LocalLightPollution || mKind == Kind::DistantGroup;
}

int16_t TBackgroundOptionRow::GetSettingsPanelID() const
{
    if (!HasSettingsPanel())
        return 0;
    return mKind == Kind::Source ? int16_t(2110) : mOptions->GetPanelID();
}

void TBackgroundOptionRow::OpenSettingsPanel()
{
    if (!HasSettingsPanel())
        return;
    if (mKind == Kind::Source) {
        GetBackgroundServices().openSourceDialog(*Source());
        return;
    }
    mOptions->OpenPanel(mSituation, mOptions->GetPanelID());
}
