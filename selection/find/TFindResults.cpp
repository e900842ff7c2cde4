#include "selection/find/TFindResults.h"

#include "layers/framework/TLayer.h"
#include "layers/selection/CommonNames.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSelection.h"

#include <utility>

namespace {

constexpr OSType kAnyObjectType = FourCC("xxxx");

std::function<void()>& SearchStartingNotice()
{
    static std::function<void()> notice;
    return notice;
}

LStr255 Normalised(const LString& text)
{
    LStr255 result(text);
    result.TrimLeadingBlanks();
    result.TrimTrailingBlanks();
    result.MakeUpperAnsi();
    return result;
}

bool IsAllDigits(const LString& text)
{
    if (text.Length() == 0)
        return false;
    for (int i = 1; i <= int(text.Length()); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

void DeleteSelections(TArray<TSelection*>& list)
{
    for (int32_t i = 1; i <= int32_t(list.GetCount()); ++i)
        delete list[i];
    list.RemoveAllItems();
}

bool NarrowingIsSound(const LString& oldText, const LString& newText, uint8_t mode)
{
    const std::string before = oldText.ToStdString();
    const std::string after = newText.ToStdString();
    if (before.empty() || after.size() < before.size())
        return false;
    switch (mode) {
    case kMatchBeginsWith:
        return after.compare(0, before.size(), before) == 0;
    case kMatchContains:
        return after.find(before) != std::string::npos;
    case kMatchEndsWith:
        return after.compare(after.size() - before.size(), before.size(), before) == 0;
    default:
        return false; // equals: a longer text is another name
    }
}

int16_t ChooseStatusItem(const LString& trimmedText, int32_t scope, int32_t rowCount, int32_t limit)
{
    using namespace find_texts;
    if (trimmedText.Length() == 0)
        return scope == kAllLayersScope || scope == kSolarSystemScope ? kEmptySolarSystem : kEmptyInScope;
    if (rowCount >= limit)
        return kLimitReached;
    if (rowCount > 0)
        return kFound;
    const bool byNumber = (scope == kAllLayersScope && IsAllDigits(trimmedText)) || scope == kStarsScope ||
                          scope > kFirstNumberedScope;
    return byNumber ? kNothingFoundByNumber : kNothingFound;
}

TFindResults::TFindResults()
    : mQuery(LStr255(), kMatchBeginsWith, kAllLayersScope, kFindResultLimit),
      mLookUp([](const LString& name, LString& outTarget, LString& outKey) {
          return ::LookUpCommonName(name, outTarget, false, outKey);
      })
{
}

TFindResults::~TFindResults()
{
    DeleteSelections(mPrimary);
    DeleteSelections(mSecondary);
}

void TFindResults::SetSearchStartingNotice(std::function<void()> notice)
{
    SearchStartingNotice() = std::move(notice);
}

void TFindResults::Reset(const LString& text)
{
    mQuery.includeHiddenLayers = true;
    mQuery.resultLimit = kFindResultLimit;
    DeleteSelections(mPrimary);
    DeleteSelections(mSecondary);
    mQuery.SetText(text);
}

void TFindResults::RunListSearch(SelectionSituation* situation, const LString& text)
{
    Reset(text);
    mQuery.SetObjectType(kAnyObjectType);
    if (const auto& notice = SearchStartingNotice())
        notice();
    if (situation == nullptr)
        return;
    LookUpCommonName(situation);
    SearchLayers(situation);
}

bool TFindResults::ListsTheSolarSystem(const LString& trimmedText) const
{
    return trimmedText.Length() == 0 &&
           (mQuery.GetScope() == kAllLayersScope || mQuery.GetScope() == kSolarSystemScope);
}

void TFindResults::RunSolarSystemSearch(SelectionSituation* situation)
{
    Reset(LStr255());
    mQuery.SetObjectType(kAnyObjectType);
    if (situation == nullptr)
        return;
    const int32_t scope = mQuery.GetScope();
    mQuery.SetScope(kSolarSystemScope);
    for (TLayer* layer : situation->GetSearchOrder()) {
        if (CountBoth() >= mQuery.resultLimit)
            break;
        if (layer != nullptr && layer->IsSearchable())
            layer->SearchNames(&mQuery, mPrimary);
    }
    mQuery.SetScope(scope);
}

void TFindResults::LookUpCommonName(SelectionSituation* situation)
{
    const LStr255 text(mQuery.GetPattern());
    LStr255 target;
    LStr255 key;
    if (!mLookUp || text.Length() == 0 || !mLookUp(text, target, key))
        return;
    LStr255 upperKey(key);
    upperKey.MakeUpperAnsi();
    if (!mQuery.MatchesName(upperKey, &LString::CompareBytes, false))
        return;
    mQuery.SetText(target);
    for (TLayer* layer : situation->GetSearchOrder()) {
        if (CountBoth() >= mQuery.resultLimit)
            break;
        if (layer != nullptr && layer->IsSearchable())
            layer->SearchNamesFallback(&mQuery, mPrimary);
    }
    for (int32_t i = 1; i <= int32_t(mPrimary.GetCount()); ++i)
        mPrimary[i]->SetName(&key);
    mQuery.SetText(text);
}

void TFindResults::SearchLayers(SelectionSituation* situation)
{
    const bool empty = mQuery.GetPattern().Length() == 0;
    for (TLayer* layer : situation->GetSearchOrder()) {
        if (CountBoth() >= mQuery.resultLimit)
            break;
        if (layer == nullptr || !layer->IsSearchable())
            continue;
        if (empty) {
            layer->Search(&mQuery, mPrimary);
        } else {
            layer->SearchNames(&mQuery, mPrimary);
            layer->SearchNamesFallback(&mQuery, mSecondary);
        }
    }
}

bool TFindResults::CanNarrowTo(const LString& newText) const
{
    return mQuery.GetPattern().Length() > 0 && int32_t(mPrimary.GetCount()) < mQuery.resultLimit &&
           newText.Length() > 0 && NarrowingIsSound(mQuery.GetPattern(), newText, mQuery.GetMatchMode());
}

void TFindResults::Narrow(SelectionSituation* situation, const LString& newText, std::vector<TSelection*>& outKept)
{
    outKept.clear();
    mQuery.includeHiddenLayers = true;
    const LStr255 pattern = Normalised(newText);
    for (int32_t i = 1; i <= int32_t(mPrimary.GetCount()); ++i) {
        TSelection* object = mPrimary[i];
        LStr255 name;
        object->GetName(name, situation);
        name.MakeUpperAnsi();
        if (MatchNameWithMode(pattern, name, mQuery.GetMatchMode(), &LString::CompareBytes, false))
            outKept.push_back(object);
    }
    const LStr255 kept(mQuery.GetPattern());
    mQuery.SetText(pattern);
    DeleteSelections(mSecondary);
    if (situation != nullptr)
        for (TLayer* layer : situation->GetSearchOrder()) {
            if (int32_t(mSecondary.GetCount() + outKept.size()) >= mQuery.resultLimit)
                break;
            if (layer != nullptr && layer->IsSearchable())
                layer->SearchNamesFallback(&mQuery, mSecondary);
        }
    mQuery.SetText(kept);
}
