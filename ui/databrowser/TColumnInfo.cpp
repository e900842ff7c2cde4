// Columns: construction, attaching with the saved settings, width, shown state, the first shown
// column and the order by position.

#include "ui/databrowser/TColumnInfo.h"

#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"
#include "ui/databrowser/DataBrowserServices.h"
#include "ui/databrowser/TColumnDragger.h"
#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>

namespace {

// A key the settings file cannot carry (the list refuses it) loses that one setting; the user's
// change of the column still holds.
template <class Store> void StoreSetting(Store&& store)
{
    try {
        store();
    } catch (const LException&) {
    }
}

} // namespace

TColumnInfo::TColumnInfo(uint32_t id, const LString& title, const LString& menuText,
                         int16_t minWidth, int16_t maxWidth, int16_t width, bool sortable,
                         int16_t justification, bool checkBoxColumn, bool spillsIntoEmptyCells,
                         bool shown)
    : mID(id), mTitle(title), mMenuText(menuText), mMinWidth(minWidth), mMaxWidth(maxWidth),
      mSortable(sortable), mJustification(justification), mCheckBoxColumn(checkBoxColumn),
      mShown(shown), mWidth(width)
{
    // A right-justified column never spills.
    if (justification != -1)
        mSpillsIntoEmptyCells = spillsIntoEmptyCells;
}

void TColumnInfo::MakeSettingsKey(int16_t wordItem, LStr255& outKey) const
{
    outKey = mBrowser != nullptr ? mBrowser->GetSettingsName() : LStr255();
    outKey.AppendChar('_');
    LStr255 id;
    id.AssignFourCharCode(mID);
    outKey.AppendString(id);
    outKey.AppendChar('_');
    outKey.AppendString(LStr255(kBrowserStrings, wordItem));
}

void TColumnInfo::AttachToBrowser(TDataBrowser* browser)
{
    mBrowser = browser;
    TValueList* settings = GetColumnSettings();
    if (settings == nullptr)
        return;
    LStr255 key;
    MakeSettingsKey(kShownWordItem, key);
    settings->mState = false;
    settings->GetBool(key, mShown);
    if (browser != nullptr && browser->GetHeaderView() != nullptr) {
        MakeSettingsKey(kWidthWordItem, key);
        settings->mState = false;
        int16_t width = mWidth;
        // The settings file is the user's: a width outside the limits is not taken.
        if (settings->GetShort(key, width) && width >= mMinWidth && width <= mMaxWidth)
            mWidth = width;
    }
}

int16_t TColumnInfo::GetEffectiveWidth() const
{
    if (mBrowser == nullptr || !mBrowser->mOutlineWidens || mBrowser->GetOutlineColumn() != mID)
        return mWidth;
    const int32_t width = int32_t(mWidth) + int32_t(mBrowser->GetDeepestLevel()) *
                                                int16_t(mBrowser->mIndentation & 0xFFFF);
    return int16_t(std::clamp<int32_t>(width, INT16_MIN, INT16_MAX));
}

void TColumnInfo::SetWidth(int16_t effectiveWidth)
{
    if (mBrowser == nullptr)
        return;
    int32_t width = effectiveWidth;
    if (mBrowser->mOutlineWidens && mBrowser->GetOutlineColumn() == mID)
        width -= int32_t(mBrowser->GetDeepestLevel()) * int16_t(mBrowser->mIndentation & 0xFFFF);
    const int16_t stored = int16_t(std::clamp<int32_t>(width, INT16_MIN, INT16_MAX));
    if (stored == mWidth)
        return;
    mWidth = stored;
    mBrowser->UpdateImageSize(false);
    mBrowser->RefreshPane();
    TValueList* settings = GetColumnSettings();
    if (mBrowser->mKeepColumnSettings && mBrowser->GetHeaderView() != nullptr && settings != nullptr) {
        LStr255 key;
        MakeSettingsKey(kWidthWordItem, key);
        settings->mState = true;
        StoreSetting([&] { settings->SetShort(key, mWidth, true); });
    }
}

bool TColumnInfo::IsFirstShownColumn() const
{
    if (mBrowser == nullptr)
        return false;
    const TColumnList& columns = mBrowser->GetColumns();
    for (ArrayIndexT i = 1; i <= columns.GetCount(); ++i)
        if (columns[i]->mShown)
            return columns[i] == this;
    return false;
}

void TColumnInfo::SetShown(bool shown)
{
    mShown = shown;
    if (mBrowser == nullptr)
        return;
    mBrowser->UpdateImageSize(true);
    TValueList* settings = GetColumnSettings();
    if (mBrowser->mKeepColumnSettings && settings != nullptr) {
        LStr255 key;
        MakeSettingsKey(kShownWordItem, key);
        settings->mState = true;
        StoreSetting([&] { settings->SetBool(key, shown, true); });
    }
}

void TColumnInfo::TrackMove(const FrameworkEvent& event)
{
    TColumnDragger dragger(event, this);
}

int32_t TColumnComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const TColumnInfo* a = *static_cast<TColumnInfo* const*>(item1);
    const TColumnInfo* b = *static_cast<TColumnInfo* const*>(item2);
    if (a == b)
        return 0;
    return a->mPosition - b->mPosition < 0.0 ? -1 : 1;
}

TColumnComparator* TColumnComparator::GetComparator()
{
    static TColumnComparator* sComparator = new TColumnComparator;
    return sComparator;
}
