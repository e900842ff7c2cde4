// The constellation options' browser rows.

#include "guides/constellations/TConstellationOptionRow.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/constellations/ConstellationServices.h"
#include "guides/constellations/TConstellationOptions.h"
#include "layers/framework/LayerSituation.h"
#include "prefs/TPreferences.h"

#include <memory>

namespace {

constexpr int16_t kRowNames = 10167;
constexpr int16_t kLabelRowNames = 10155;
constexpr int16_t kSuffixes = 10014;
constexpr int16_t kLabelsUndoTexts = 55;

bool* PreferenceOf(TConstellationOptionRow::Kind kind, TPreferences& prefs)
{
    using Kind = TConstellationOptionRow::Kind;
    switch (kind) {
    case Kind::IdentifiedLabel:
        return &prefs.mAutoIdentifyLabel;
    case Kind::IdentifiedBoundary:
        return &prefs.mAutoIdentifyBoundary;
    case Kind::IdentifiedIllustration:
        return &prefs.mAutoIdentifyIllustration;
    case Kind::IdentifiedStickFigure:
        return &prefs.mAutoIdentifyStickFigure;
    default:
        return nullptr;
    }
}

} // namespace

TConstellationOptionRow::TConstellationOptionRow(Kind kind, LayerSituation* situation,
                                                 TConstellationOptions* options)
    : mKind(kind), mSituation(situation), mOptions(options)
{
}

bool TConstellationOptionRow::IsIdentifiedKind() const
{
    return mKind == Kind::IdentifiedLabel || mKind == Kind::IdentifiedBoundary ||
           mKind == Kind::IdentifiedIllustration || mKind == Kind::IdentifiedStickFigure;
}

int32_t TConstellationOptionRow::GetBrowserID() const
{
    return mKind == Kind::AutoIdentifyGroup || IsIdentifiedKind()
               ? TConstellationOptions::kAutoIdentifyBrowserID
               : TConstellationOptions::kBrowserID;
}

int32_t TConstellationOptionRow::GetChildBranch() const
{
    return mKind == Kind::AutoIdentifyGroup ? TConstellationOptions::kAutoIdentifyBrowserID : 0;
}

void TConstellationOptionRow::GetLabel(LStr255& outLabel) const
{
    switch (mKind) {
    case Kind::Labels:
        outLabel.AssignResource(kLabelRowNames, 16);
        return;
    case Kind::Boundaries:
        outLabel.AssignResource(kRowNames, 13);
        return;
    case Kind::Illustrations:
        outLabel.AssignResource(kRowNames, 14);
        return;
    case Kind::StickFigures:
        outLabel.AssignResource(kRowNames, 15);
        return;
    case Kind::AutoIdentifyGroup:
        outLabel.AssignResource(kRowNames, 16);
        return;
    case Kind::IdentifiedLabel:
        outLabel.AssignResource(kRowNames, 56);
        return;
    case Kind::IdentifiedBoundary:
        outLabel.AssignResource(kRowNames, 53);
        return;
    case Kind::IdentifiedIllustration:
        outLabel.AssignResource(kRowNames, 55);
        return;
    case Kind::IdentifiedStickFigure:
        outLabel.AssignResource(kRowNames, 54);
        return;
    }
}

void TConstellationOptionRow::GetDisplayLabel(LStr255& outLabel) const
{
    GetLabel(outLabel);
    if (mKind != Kind::StickFigures)
        return;
    LStr255 extra;
    mOptions->GetExtraName(extra);
    if (extra.Length() == 0)
        return;
    LStr255 suffix(kSuffixes, int16_t(31));
    const std::string text = suffix.ToStdString();
    const size_t star = text.find('*');
    std::string joined = outLabel.ToStdString();
    joined += star == std::string::npos
                  ? text
                  : text.substr(0, star) + extra.ToStdString() + text.substr(star + 1);
    outLabel.AssignBytes(joined.data(), uint8_t(std::min<size_t>(joined.size(), 255)));
}

bool TConstellationOptionRow::GetCheck() const
{
    switch (mKind) {
    case Kind::Labels:
        return mOptions->GetLabelsShown();
    case Kind::Boundaries:
        return mOptions->mBoundaries.GetState();
    case Kind::Illustrations:
        return mOptions->mIllustrations.GetState();
    case Kind::StickFigures:
        return mOptions->mStickFigures.GetState();
    case Kind::AutoIdentifyGroup:
        return mOptions->mAutoIdentify;
    default:
        return *PreferenceOf(mKind, const_cast<TPreferences&>(GetAutoIdentifyPreferences()));
    }
}

void TConstellationOptionRow::SetLabelsUndoable(bool on)
{
    if (mSituation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(mOptions->MakeKey(TOptions::kKeyList, 3), true, false);
    values->SetBool(mOptions->MakeKey(TLabelOptions::kKeyList, 6), on, false);
    mSituation->ApplyValuesUndoableByIds(std::move(values), 11000, kLabelsUndoTexts);
}

void TConstellationOptionRow::SetCheck(bool on)
{
    int16_t item = 0;
    switch (mKind) {
    case Kind::Labels:
        SetLabelsUndoable(on);
        return;
    case Kind::Boundaries:
        item = TConstellationOptions::kBoundariesKey;
        break;
    case Kind::Illustrations:
        item = TConstellationOptions::kIllustrationsKey;
        break;
    case Kind::StickFigures:
        item = TConstellationOptions::kStickFiguresKey;
        break;
    case Kind::AutoIdentifyGroup:
        item = TConstellationOptions::kAutoIdentifyKey;
        break;
    default:
        // A preference for every document: at once, not undoable, shared with the dome.
        if (TPreferences* prefs = GetLivePreferences()) {
            *PreferenceOf(mKind, *prefs) = on;
            SendDomeSettings();
        }
        return;
    }
    if (mSituation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(mOptions->MakeKey(TConstellationOptions::kKeyList, item), on, false);
    mSituation->ApplyValuesUndoableByIds(std::move(values), 11000,
                                         TConstellationOptions::kUndoTexts);
}

int16_t TConstellationOptionRow::GetSettingsPanelID() const
{
    if (IsIdentifiedKind())
        return 0;
    return mKind == Kind::AutoIdentifyGroup ? TConstellationOptions::kAutoIdentifyPanelID
                                            : mOptions->GetPanelID();
}

void TConstellationOptionRow::OpenSettingsPanel()
{
    if (HasSettingsPanel())
        mOptions->OpenPanel(mSituation, GetSettingsPanelID());
}

bool TConstellationOptionRow::GetLabelsCheck() const
{
    return mKind == Kind::StickFigures && mOptions->GetLabelsShown();
}

void TConstellationOptionRow::SetLabelsCheck(bool on)
{
    if (mKind != Kind::StickFigures || !mOptions->mStickFigures.GetState() ||
        on == mOptions->GetLabelsShown())
        return;
    SetLabelsUndoable(on);
}
