// The user data layer's browser rows.

#include "userdata/layer/TCustomOptionRow.h"

#include "userdata/data/TCustomDI.h"
#include "userdata/layer/TCustomLH.h"
#include "userdata/layer/TCustomOptions.h"

#include "foundation/valuelist/TValueList.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLHList.h"

#include <memory>
#include <string>

namespace {

constexpr int16_t kPresentKey = 3;     // of list 10091
constexpr int16_t kOldCategoryKey = 3; // of list 10112
constexpr int16_t kMarkersKey = 4;
constexpr int16_t kPicturesKey = 6;
constexpr int16_t kUndoItem = 78;

int32_t gNextCustomGroupRowID = TCustomOptionRow::kFirstGroupRowID;

TCustomDI* DataItemOf(const TCustomOptions& options)
{
    TLHList* list = TLHList::GetProgramList();
    auto* handler = dynamic_cast<TCustomLH*>(list != nullptr ? list->GetHandler(options.GetHandlerID()) : nullptr);
    return handler != nullptr ? handler->GetDataItem() : nullptr;
}

// A style is named when its name is not the decimal text of its own index.
bool IsNamed(const TCustomDI& item, int32_t style) { return item.GetStyleTypeName(style) != std::to_string(style); }

} // namespace

int32_t TCustomOptionRow::TakeGroupRowID() { return gNextCustomGroupRowID++; }

TCustomOptionRow::TCustomOptionRow(Kind kind, LayerSituation* situation, TCustomOptions* options, int32_t category)
    : mKind(kind), mSituation(situation), mOptions(options), mCategory(category)
{
}

void TCustomOptionRow::GetLabel(LStr255& outLabel) const
{
    switch (mKind) {
    case Kind::Group: mOptions->GetLayerName(outLabel); return;
    case Kind::Markers: outLabel.AssignResource(10264, 3); return;
    case Kind::Pictures: outLabel.AssignResource(10264, 4); return;
    case Kind::Category:
        if (const TCustomDI* item = DataItemOf(*mOptions))
            outLabel = LStr255(item->GetStyleTypeName(mCategory).c_str());
        return;
    }
}

int32_t TCustomOptionRow::GetChildBranch() const { return mKind == Kind::Group ? mOptions->GetGroupRowID() : 0; }

int32_t TCustomOptionRow::GetSortRank() const
{
    return mKind == Kind::Markers || mKind == Kind::Pictures ? 1 : kSortRank;
}

bool TCustomOptionRow::IsEnabled() const { return mKind == Kind::Group || mOptions->GetEnabled().GetState(); }

bool TCustomOptionRow::GetCheck() const
{
    switch (mKind) {
    case Kind::Group: return mOptions->GetEnabled().GetState();
    case Kind::Markers: return mOptions->Markers().GetState();
    case Kind::Pictures: return mOptions->Pictures().GetState();
    case Kind::Category: return mOptions->Category(mCategory).GetState();
    }
    return false;
}

void TCustomOptionRow::SetCheck(bool on)
{
    if (mSituation == nullptr)
        return;
    if (mKind == Kind::Group) {
        mOptions->SetOnUndoable(mSituation, on);
        return;
    }
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(mOptions->MakeKey(TOptions::kKeyList, kPresentKey), true, false);
    LStr255 key;
    if (mKind == Kind::Markers) {
        key = mOptions->MakeKey(TCustomOptions::kKeyList, kMarkersKey);
    } else if (mKind == Kind::Pictures) {
        key = mOptions->MakeKey(TCustomOptions::kKeyList, kPicturesKey);
    } else {
        key = mOptions->MakeKey(TCustomOptions::kKeyList, kOldCategoryKey);
        key += LStr255(std::to_string(mCategory).c_str());
    }
    values->SetBool(key, on, false);
    LStr255 undo, redo;
    mOptions->MakeUndoTexts(kUndoItem, undo, redo);
    mSituation->ApplyValuesUndoable(std::move(values), undo, redo);
}

int16_t TCustomOptionRow::GetSettingsPanelID() const
{
    return mKind == Kind::Group ? mOptions->GetPanelID() : TOptions::kNoPanel;
}

void TCustomOptionRow::OpenSettingsPanel()
{
    if (HasSettingsPanel())
        mOptions->OpenPanel(mSituation, GetSettingsPanelID());
}

// ---- The options' rows ----

bool TCustomOptions::HasSeveralNamedCategories() const
{
    const TCustomDI* item = DataItemOf(*this);
    if (item == nullptr)
        return false;
    int32_t named = 0;
    for (int32_t style = 0; style < kCategoryCount; ++style)
        named += IsNamed(*item, style) ? 1 : 0;
    return named >= 2;
}

void TCustomOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
    void* parentRow)
{
    if (!HasSeveralNamedCategories()) {
        TMagnitudeOptions::AddBrowserRows(situation, browser, groupID, parentRow);
        return;
    }
    using Kind = TCustomOptionRow::Kind;
    if (groupID == GetMenuGroup()) {
        if (mGroupRowID == -1)
            mGroupRowID = TCustomOptionRow::TakeGroupRowID();
        browser.AddSettingRow(std::make_unique<TCustomOptionRow>(Kind::Group, situation, this), parentRow);
    }
    if (groupID != mGroupRowID)
        return;
    if (HasImageFolder()) {
        browser.AddSettingRow(std::make_unique<TCustomOptionRow>(Kind::Markers, situation, this), parentRow);
        browser.AddSettingRow(std::make_unique<TCustomOptionRow>(Kind::Pictures, situation, this), parentRow);
    }
    const TCustomDI* item = DataItemOf(*this);
    for (int32_t style = 0; item != nullptr && style < kCategoryCount; ++style)
        if (IsNamed(*item, style))
            browser.AddSettingRow(
                std::make_unique<TCustomOptionRow>(Kind::Category, situation, this, style), parentRow);
}
