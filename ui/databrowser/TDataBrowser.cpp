// The data browser's construction and destruction, its column list and the column settings.

#include "ui/databrowser/TDataBrowser.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/LScrollerView.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/LException.h"
#include "ui/databrowser/DataBrowserServices.h"
#include "ui/databrowser/TColumnHeaderControl.h"
#include "ui/databrowser/TInlineEditText.h"
#include "ui/databrowser/TNavTableTypingTimeout.h"

#include <algorithm>
#include <cmath>

TDataBrowser::TDataBrowser(LStream* stream) : LView(stream), LCommander()
{
    GetThemeMetric(kMetricDisclosureWidth, &mDisclosureWidth);
    GetThemeMetric(kMetricDisclosureHeight, &mDisclosureHeight);
    // Outside data: a record without its settings name makes no browser.
    if (stream == nullptr || stream->AtEnd())
        ThrowError(err_ReadPastEnd, "a data browser needs its settings name");
    stream->ReadPString(mSettingsName);
    mColumns.SetComparator(TColumnComparator::GetComparator(), false);
}

LRegisteredObject* TDataBrowser::CreateFromStream(LStream* stream) { return new TDataBrowser(stream); }

TDataBrowser::~TDataBrowser()
{
    if (mHeaderControl != nullptr)
        mHeaderControl->ForgetBrowser();
    // The editor goes before the rows it edits; its text is not committed any more.
    mInlineEditor.reset();
    mEditedRow = nullptr;
    mEditedColumn = nullptr;
    if (mComparator != nullptr)
        ReplaceComparatorIn(&mRows, mComparator, nullptr);
    RemoveAllRows();
    while (mColumns.GetCount() > 0) {
        TColumnInfo* column = mColumns[mColumns.GetCount()];
        mColumns.RemoveItemsAt(1, mColumns.GetCount());
        delete column;
    }
    mTypingTimer.reset();
    if (mOwnsComparator && mComparator != nullptr)
        delete mComparator;
    mComparator = nullptr;
}

void TDataBrowser::OnCreationComplete()
{
    LView::OnCreationComplete();
    // In a modal loop the browser's keys go straight to it, not through the dialog keys.
    if (LWindow* window = GetOwnerWindow())
        window->SetWantsDialogKeys(false);
}

void TDataBrowser::OnActivated()
{
    LPane::Refresh();
    LView::OnActivated();
}

void TDataBrowser::OnDeactivated()
{
    LPane::Refresh();
    LView::OnDeactivated();
}

void TDataBrowser::OnEnabled()
{
    LPane::Refresh();
    LView::OnEnabled();
}

void TDataBrowser::OnDisabled()
{
    LPane::Refresh();
    LView::OnDisabled();
}

// ---- Columns ----

TColumnInfo* TDataBrowser::FindColumn(uint32_t id) const
{
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i)
        if (mColumns[i]->mID == id)
            return mColumns[i];
    return nullptr;
}

void TDataBrowser::MakeHeader()
{
    int32_t headerHeight = 21;
    GetThemeMetric(kMetricListHeaderHeight, &headerHeight);
    LPane* host = this;
    if (dynamic_cast<LScrollerView*>(GetSuperView()) != nullptr)
        host = GetSuperView();
    LView* superView = host->GetSuperView();
    int16_t width = 0;
    int16_t height = 0;
    host->GetFrameSize(width, height);
    int32_t h = 0;
    int32_t v = 0;
    host->GetFrameLocation(h, v);
    SPoint32 superImage;
    if (superView != nullptr)
        superView->GetImageLocation(superImage);
    host->ResizeBy(0, int16_t(-headerHeight), false);
    host->MoveBy(0, headerHeight, true);

    SBooleanRect hostBindings;
    host->GetFrameBinding(hostBindings);
    SBooleanRect bindings = hostBindings;
    bindings.bottom = false;
    PaneSettings pane;
    pane.paneID = kColumnHeaderViewID;
    pane.width = width;
    pane.height = int16_t(headerHeight);
    pane.visible = true;
    pane.enabled = true;
    pane.bindings = bindings;
    pane.left = 0;
    pane.top = 0;
    pane.userCon = 0;
    pane.superView = 0;
    ViewSettings image;
    image.scrollUnitH = 1;
    image.scrollUnitV = 1;
    LView* previousDefault = LView::GetDefaultView();
    auto* header = new LView(pane, image);
    LView::SetDefaultView(previousDefault);
    if (superView != nullptr)
        header->PutInside(superView);
    header->MoveToInSuperImage(h - superImage.h, v - superImage.v, false);
    mHeaderView = header;
    header->CompleteCreation();

    PaneSettings control = pane;
    control.paneID = int32_t(FourCC("ColH"));
    control.left = 0;
    control.top = 0;
    control.bindings = bindings;
    auto* headerControl = new TColumnHeaderControl(control, this);
    headerControl->PutInside(header);
    headerControl->MoveToInSuperImage(0, 0, false);
    mHeaderControl = headerControl;
    headerControl->CompleteCreation();
}

void TDataBrowser::AddColumn(TColumnInfo* column, bool makeHeader)
{
    if (column == nullptr)
        return;
    // The header first, so that the first column reads its saved width as the others do.
    if (makeHeader && mHeaderControl == nullptr)
        MakeHeader();
    column->AttachToBrowser(this);
    if (FindColumn(column->mID) != nullptr)
        return; // the caller keeps it
    column->mPosition = mColumns.GetCount() == 0 ? 1.0 : mColumns[mColumns.GetCount()]->mPosition + 1.0;
    mColumns.InsertItemsAt(1, index_Last, column);
    LoadColumnPositions();
    mColumns.Sort();
    UpdateHeaderImageSize();
    UpdateImageSize(false);
    Refresh();
}

void TDataBrowser::RemoveAllColumns()
{
    EndInlineEditing();
    while (mColumns.GetCount() > 0) {
        TColumnInfo* column = mColumns[mColumns.GetCount()];
        mColumns.RemoveItemsAt(1, mColumns.GetCount());
        delete column;
    }
    Refresh();
}

int16_t TDataBrowser::GetColumnsWidth() const
{
    int32_t width = 0;
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i)
        if (mColumns[i]->mShown)
            width += mColumns[i]->GetEffectiveWidth();
    return int16_t(std::clamp<int32_t>(width, 0, INT16_MAX));
}

void TDataBrowser::UpdateHeaderImageSize()
{
    if (mHeaderView == nullptr)
        return;
    int32_t headerHeight = 21;
    GetThemeMetric(kMetricListHeaderHeight, &headerHeight);
    mHeaderView->SetImageSize(GetColumnsWidth(), headerHeight, true);
}

void TDataBrowser::LoadColumnPositions()
{
    TValueList* settings = GetColumnSettings();
    if (settings == nullptr)
        return;
    settings->mState = false;
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i) {
        TColumnInfo* column = mColumns[i];
        LStr255 key;
        column->MakeSettingsKey(kPositionWordItem, key);
        double position = column->mPosition;
        if (settings->GetDouble(key, position))
            column->mPosition = std::isfinite(position) ? position : 0.0;
    }
    mColumns.Sort();
    Refresh();
}

void TDataBrowser::SaveColumnPositions()
{
    TValueList* settings = GetColumnSettings();
    if (!mKeepColumnSettings || settings == nullptr)
        return;
    settings->mState = true;
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i) {
        LStr255 key;
        mColumns[i]->MakeSettingsKey(kPositionWordItem, key);
        try {
            settings->SetDouble(key, mColumns[i]->mPosition, 1, 18, true);
        } catch (const LException&) {
            // a key the settings file cannot carry: that position is not kept
        }
    }
}

bool TDataBrowser::IsColumnShown(uint32_t columnId) const
{
    if (columnId == 0)
        return true;
    const TColumnInfo* column = FindColumn(columnId);
    return column != nullptr && column->mShown;
}
