// Sorting the rows: the comparator, the sort column and direction, re-sorting the lists of
// expanded rows with the sorting display, and the lookups by key. Every sort is the array's own
// bounded sort, which never reads outside its list whatever a comparator answers.

#include "ui/databrowser/TDataBrowser.h"

#include "layers/selection/TSearchQuery.h"
#include "ui/databrowser/TDataBrowserItemComparator.h"

namespace {

void AdvanceSpinner(void* context)
{
    if (context != nullptr)
        static_cast<TSearchSpinner*>(context)->AdvanceSpinner();
}

} // namespace

void TDataBrowser::ReplaceComparatorIn(TDataBrowserRows* list, const LComparator* old,
                                       LComparator* replacement)
{
    if (list == nullptr)
        return;
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        TDataBrowserRows* children = (*list)[i]->mChildren;
        if (children == nullptr)
            continue;
        if (children->GetComparator() == old) {
            if (replacement == nullptr) {
                children->SetKeepSorted(false);
                children->SetComparator(LComparator::GetComparator(), false);
            } else {
                children->SetComparator(replacement, false);
            }
        }
        ReplaceComparatorIn(children, old, replacement);
    }
}

void TDataBrowser::SetComparator(LComparator* comparator, bool owned)
{
    if (mOwnsComparator && mComparator != nullptr && mComparator != comparator) {
        // No list may keep the comparator that goes: the child lists made with it take the
        // new one.
        ReplaceComparatorIn(&mRows, mComparator, comparator);
        mRows.SetKeepSorted(false);
        mRows.SetComparator(LComparator::GetComparator(), false);
        delete mComparator;
    }
    mComparator = nullptr;
    mOwnsComparator = false;
    if (comparator == nullptr) {
        mRows.SetKeepSorted(false);
        return;
    }
    mComparator = comparator;
    mOwnsComparator = owned;
    mRows.SetComparator(comparator, false);
    if (auto* rowComparator = dynamic_cast<TDataBrowserItemComparator*>(comparator))
        rowComparator->SetBrowser(this);
    mRows.SetKeepSorted(!mUpdatesFrozen);
}

void TDataBrowser::BeginSortingDisplay()
{
    auto* spinner = dynamic_cast<TSearchSpinner*>(mSortingSpinner);
    LArray::SetSortProgressHook(spinner != nullptr ? AdvanceSpinner : nullptr, spinner);
    if (mSortingMessage != nullptr) {
        mSortingMessage->Show();
        mSortingMessage->SetText(LStr255(kBrowserStrings, kSortingMessageItem));
    }
}

void TDataBrowser::EndSortingDisplay()
{
    LArray::SetSortProgressHook(nullptr, nullptr);
    if (mSortingMessage != nullptr)
        mSortingMessage->Hide();
    if (auto* spinner = dynamic_cast<TSearchSpinner*>(mSortingSpinner))
        spinner->StopSpinner();
}

void TDataBrowser::SetSortColumn(uint32_t columnId)
{
    BeginSortingDisplay();
    const TColumnInfo* column = FindColumn(columnId);
    if (column != nullptr && column->mSortable) {
        mSortColumn = columnId;
        SortRowList(&mRows);
        if (mSelectedRow != nullptr)
            mSelectedRow->ScrollIntoView(columnId, true);
        Refresh();
    }
    EndSortingDisplay();
}

void TDataBrowser::SetSortDescending(bool descending)
{
    BeginSortingDisplay();
    mSortDescending = descending;
    SortRowList(&mRows);
    RefreshPane();
    EndSortingDisplay();
}

void TDataBrowser::SortRowList(TDataBrowserRows* list)
{
    // A child list made before the browser had a comparator keeps its order.
    if (list == nullptr || mComparator == nullptr || list->GetComparator() == LComparator::GetComparator())
        return;
    list->Sort();
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        TDataBrowserItem* row = (*list)[i];
        if (row->IsExpanded() && row->mChildren != nullptr)
            SortRowList(row->mChildren);
    }
}

TDataBrowserItem* TDataBrowser::GetRowAt(const void* key) const
{
    if (mComparator == nullptr)
        return nullptr; // the rows are in no order a key could search
    const ArrayIndexT index = mRows.FetchInsertIndexOfKey(key);
    if (index < 1 || index > mRows.GetCount())
        return nullptr;
    return mRows[index];
}

TDataBrowserItem* TDataBrowser::FindRowWithKey(const void* key) const
{
    const ArrayIndexT index = mRows.FetchInsertIndexOfKey(key);
    if (index < 1 || index > mRows.GetCount() || mComparator == nullptr)
        return nullptr;
    TDataBrowserItem* row = mRows[index];
    return mComparator->CompareToKey(&row, sizeof row, key) == 0 ? row : nullptr;
}
