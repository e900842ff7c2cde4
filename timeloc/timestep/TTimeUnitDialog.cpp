#include "timeloc/timestep/TTimeUnitDialog.h"

#include "astro/TTimeStep.h"
#include "framework/panes/LControl.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/TMessage.h"
#include "timeloc/timestep/TimeUnits.h"
#include "ui/controls/TFloatField.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/databrowser/TDataBrowserFrameAttachment.h"

#include <cstdio>
#include <functional>

WindowPlacement gTimeUnitDialogPlacement;

namespace {
WindowPlacement* sPlacementStore = nullptr; // not owned
constexpr MessageT msg_OK = 900;
constexpr MessageT msg_Cancel = 901;
constexpr MessageT msg_ChangeNotice = 10016;
constexpr MessageT msg_AddUnit = FourCC("AddN");
constexpr MessageT msg_RemoveUnit = FourCC("Remo");
constexpr int16_t kColumnTitles = 10155;
constexpr int16_t kColumnHelp = 10205;
constexpr int16_t kNameItem = 35;
constexpr int16_t kDurationItem = 36;
constexpr int16_t kColumnWidth = 172;
constexpr int16_t kMenuTexts = 10162;
constexpr int16_t kDurationText = 20;
constexpr int16_t kHoursMeasure = 3;

TColumnInfo* MakeColumn(uint32_t id, int16_t item)
{
    return new TColumnInfo(id, LStr255(kColumnTitles, item), LStr255(kColumnHelp, item), kColumnWidth, kColumnWidth,
                           kColumnWidth, true, 0, false, true, true);
}

template <class Pane> Pane* PaneOf(LView& view, const char (&id)[5])
{
    return dynamic_cast<Pane*>(view.FindPaneByID(int32_t(FourCC(id))));
}

const TTimeUnitItem* UnitRow(const void* item)
{
    if (item == nullptr)
        return nullptr;
    return dynamic_cast<const TTimeUnitItem*>(*static_cast<TDataBrowserItem* const*>(item));
}

LStr255 UpperName(const TTimeUnitItem& row)
{
    LStr255 name(const_cast<TTimeUnitItem&>(row).GetUnit().mName);
    name.MakeUpper();
    return name;
}

// Days per unit of the editor's measure: seconds, minutes, hours, days (hours otherwise).
double DaysPerMeasure(int32_t measure)
{
    switch (measure) {
    case 1: return 1.0 / 86400.0;
    case 2: return 1.0 / 1440.0;
    case 4: return 1.0;
    default: return 1.0 / 24.0;
    }
}
} // namespace

WindowPlacement& TimeUnitDialogPlacement() { return sPlacementStore != nullptr ? *sPlacementStore : gTimeUnitDialogPlacement; }

void SetTimeUnitDialogPlacementStore(WindowPlacement* store) { sPlacementStore = store; }

// ---- TTimeUnitDialog ----

TTimeUnitDialog::TTimeUnitDialog(LStream* stream) : LDialogBox(stream) {}

LRegisteredObject* TTimeUnitDialog::CreateFromStream(LStream* stream) { return new TTimeUnitDialog(stream); }

TTimeUnitDialog::~TTimeUnitDialog() = default;

TTimeUnitDialog* TTimeUnitDialog::Open()
{
    LWindow* made = LWindow::CreateFromResource(kViewID, nullptr);
    auto* dialog = dynamic_cast<TTimeUnitDialog*>(made);
    if (dialog == nullptr) {
        delete made;
        return nullptr;
    }
    LinkListenerToBroadcasters(dialog, dialog, kViewID);
    const WindowPlacement& placement = TimeUnitDialogPlacement();
    if (!placement.IsUnset())
        dialog->MoveWindowTo(placement.mTop, placement.mLeft);
    dialog->Show();
    return dialog;
}

void TTimeUnitDialog::OnCreationComplete()
{
    LDialogBox::OnCreationComplete();
    mBrowser = PaneOf<TDataBrowser>(*this, "DatB");
    if (mBrowser != nullptr) {
        mBrowser->AddColumn(MakeColumn(kTimeUnitNameColumn, kNameItem), true);
        mBrowser->AddColumn(MakeColumn(kTimeUnitDurationColumn, kDurationItem), true);
        mBrowser->SetOutlineColumn(0);
        mBrowser->mKeyboardNavigation = true;
        mBrowser->mTypeAheadOn = true;
        mBrowser->mDeleteKeysAct = true;
        mBrowser->SetSortColumn(kTimeUnitDurationColumn);
        mBrowser->SetComparator(new TTimeUnitComparator, true);
        for (const auto& unit : gTimeUnitList)
            mBrowser->AddRow(new TTimeUnitItem(unit->Clone(), this), nullptr);
        if (LPane* frame = FindPaneByID(int32_t(FourCC("dbFR"))))
            frame->AddAttachment(new TDataBrowserFrameAttachment(mBrowser), nullptr, true);
    }
    if (auto* add = PaneOf<LControl>(*this, "AddN")) {
        add->AddListener(this);
        add->Enable();
    }
    if (auto* remove = PaneOf<LControl>(*this, "Remo")) {
        remove->AddListener(this);
        remove->Disable();
    }
    UpdateButtons();
}

void TTimeUnitDialog::UpdateButtons()
{
    LPane* remove = FindPaneByID(int32_t(FourCC("Remo")));
    if (remove == nullptr)
        return;
    if (mBrowser != nullptr && mBrowser->GetSelectedRow() != nullptr)
        remove->Enable();
    else
        remove->Disable();
}

void TTimeUnitDialog::AddUnit() { TEditTimeUnitDialog::Open(nullptr, mBrowser, this); }

void TTimeUnitDialog::ReceiveMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_OK:
        if (mBrowser != nullptr) {
            gTimeUnitList.clear();
            const TDataBrowserRows& rows = mBrowser->GetRows();
            for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i)
                if (auto* row = dynamic_cast<TTimeUnitItem*>(rows[i]))
                    gTimeUnitList.push_back(row->GetUnit().Clone());
            SortTimeUnits(gTimeUnitList);
        }
        RememberPlaceAndClose();
        return;
    case msg_Cancel:
        RememberPlaceAndClose();
        return;
    case msg_ChangeNotice:
        UpdateButtons();
        return;
    case msg_AddUnit:
        AddUnit();
        return;
    case msg_RemoveUnit:
        if (mBrowser != nullptr)
            mBrowser->HandleDeleteKey();
        UpdateButtons();
        return;
    default:
        LDialogBox::ReceiveMessage(message);
        return;
    }
}

void TTimeUnitDialog::RememberPlaceAndClose()
{
    const TRect16 place = GetContainerScreenRect();
    WindowPlacement& placement = TimeUnitDialogPlacement();
    placement.mTop = place.top;
    placement.mLeft = place.left;
    placement.mBottom = place.bottom;
    placement.mRight = place.right;
    placement.mFlag1 = false;
    AttemptClose(); // deletes the dialog: nothing follows
}

// ---- TTimeUnitItem ----

TTimeUnitItem::TTimeUnitItem(std::unique_ptr<TTimeStep> unit, TTimeUnitDialog* dialog)
    : TDataBrowserItem(true), mUnit(unit ? std::move(unit) : std::make_unique<TTimeStep>()), mDialog(dialog)
{
}

TTimeUnitItem::~TTimeUnitItem() = default;

void TTimeUnitItem::DurationText(double days, LString& outText)
{
    outText.AssignResource(kMenuTexts, kDurationText);
    char hours[64];
    std::snprintf(hours, sizeof hours, "%.6f", days * 24.0);
    outText.ReplaceParameter(1, LStr255(hours));
}

int32_t TTimeUnitItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                                   TRect16& ioRect, int16_t& ioJustification)
{
    if (columnId == kTimeUnitNameColumn) {
        outText = mUnit->mName;
        return 0;
    }
    if (columnId == kTimeUnitDurationColumn) {
        DurationText(mUnit->mValue, outText);
        return 0;
    }
    return TDataBrowserItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
}

void TTimeUnitItem::Notify(int32_t code)
{
    if (code == kRowSelected || code == kRowDeselected) {
        if (mDialog != nullptr)
            mDialog->UpdateButtons();
        TDataBrowserItem::Notify(code);
        return;
    }
    if (code == kRowDoubleClicked) {
        TDataBrowserItem::Notify(code);
        TEditTimeUnitDialog::Open(this, mBrowser, mDialog);
        return;
    }
    TDataBrowserItem::Notify(code); // a remove may delete this row
}

// ---- TTimeUnitComparator ----

int32_t TTimeUnitComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const TTimeUnitItem* a = UnitRow(item1);
    const TTimeUnitItem* b = UnitRow(item2);
    if (a == nullptr || b == nullptr || mBrowser == nullptr)
        return 0;
    int32_t order = 0;
    const uint32_t column = mBrowser->GetSortColumn();
    if (column == kTimeUnitDurationColumn) {
        order = const_cast<TTimeUnitItem*>(a)->GetUnit().mValue > const_cast<TTimeUnitItem*>(b)->GetUnit().mValue
                    ? 1
                    : -1;
    } else if (column == kTimeUnitNameColumn) {
        const LStr255 x = UpperName(*a), y = UpperName(*b);
        order = LString::CompareBytes(x.Chars(), y.Chars(), x.Length(), y.Length());
    }
    if (order == 0 && a != b)
        order = std::less<const void*>()(a, b) ? -1 : 1;
    return mBrowser->IsSortDescending() ? -order : order;
}

int32_t TTimeUnitComparator::CompareToKey(const void* item, uint32_t, const void* key) const
{
    const TTimeUnitItem* row = UnitRow(item);
    if (row == nullptr || key == nullptr || mBrowser == nullptr)
        return 0;
    if (mBrowser->GetSortColumn() != kTimeUnitNameColumn)
        return 0;
    const LStr255 x = UpperName(*row);
    LStr255 y(*static_cast<const LStr255*>(key));
    y.MakeUpper();
    const int32_t order = LString::CompareBytes(x.Chars(), y.Chars(), x.Length(), y.Length());
    return mBrowser->IsSortDescending() ? -order : order;
}

// ---- TEditTimeUnitDialog ----

TEditTimeUnitDialog::TEditTimeUnitDialog(LStream* stream) : LDialogBox(stream) {}

LRegisteredObject* TEditTimeUnitDialog::CreateFromStream(LStream* stream) { return new TEditTimeUnitDialog(stream); }

TEditTimeUnitDialog::~TEditTimeUnitDialog() = default;

TEditTimeUnitDialog* TEditTimeUnitDialog::Open(TTimeUnitItem* row, TDataBrowser* browser, TTimeUnitDialog* dialog)
{
    LWindow* made = LWindow::CreateFromResource(kViewID, nullptr);
    auto* editor = dynamic_cast<TEditTimeUnitDialog*>(made);
    if (editor == nullptr) {
        delete made;
        return nullptr;
    }
    LinkListenerToBroadcasters(editor, editor, kViewID);
    LWindow* owner = row != nullptr && browser != nullptr ? browser->GetOwnerWindow() : dialog;
    editor->SetOwnerWindow(owner);
    editor->SetUp(row, browser, dialog);
    editor->Show();
    return editor;
}

void TEditTimeUnitDialog::SetUp(TTimeUnitItem* row, TDataBrowser* browser, TTimeUnitDialog* dialog)
{
    mRow = row;
    mBrowser = browser;
    mDialog = dialog;
    if (row == nullptr)
        return;
    const TTimeStep& unit = row->GetUnit();
    if (LPane* name = FindPaneByID(int32_t(FourCC("Name"))))
        name->SetText(unit.mName);
    if (LPane* measure = FindPaneByID(int32_t(FourCC("SizP"))))
        measure->SetValue(kHoursMeasure);
    if (auto* size = PaneOf<TFloatField>(*this, "Size"))
        size->SetFloatValue(unit.mValue * 24.0);
}

void TEditTimeUnitDialog::ReceiveMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_OK: {
        TTimeUnitItem* row = mRow;
        std::unique_ptr<TTimeUnitItem> made;
        if (row == nullptr) {
            if (mBrowser == nullptr) {
                AttemptClose();
                return;
            }
            made = std::make_unique<TTimeUnitItem>(std::make_unique<TTimeStep>(), mDialog);
            row = made.get();
        }
        TTimeStep& unit = row->GetUnit();
        if (LPane* name = FindPaneByID(int32_t(FourCC("Name"))))
            name->GetText(unit.mName);
        LPane* measure = FindPaneByID(int32_t(FourCC("SizP")));
        const double factor = DaysPerMeasure(measure != nullptr ? measure->GetValue() : kHoursMeasure);
        if (auto* size = PaneOf<TFloatField>(*this, "Size"))
            unit.mValue = size->GetFloatValue() * factor;
        if (made)
            mBrowser->AddRow(made.release(), nullptr);
        else if (mBrowser != nullptr)
            mBrowser->Refresh();
        AttemptClose();
        return;
    }
    case msg_Cancel:
        AttemptClose();
        return;
    default:
        LDialogBox::ReceiveMessage(message);
        return;
    }
}
