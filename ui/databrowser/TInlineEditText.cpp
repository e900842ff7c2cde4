// The in-place cell editor of the data browsers, and the browser's opening and committing of it.

#include "ui/databrowser/TInlineEditText.h"

#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>
#include <memory>

TInlineEditText::TInlineEditText(const PaneSettings& settings, LCommander* super, const LString& text,
                                 int16_t textTraitsID, MessageT message, int16_t maxChars,
                                 uint8_t attributes, TDataBrowser* browser)
    : LEditText(settings, super, message, textTraitsID, attributes, DefaultKeyFilter), mBrowser(browser)
{
    mInitialText = text;
    mMaxChars = maxChars;
}

TInlineEditText::~TInlineEditText() = default;

bool TInlineEditText::HandleKey(const FrameworkEvent& event)
{
    const uint8_t code = uint8_t(event.message & 0xFF);
    if (code == 13 || code == 3) {
        if (mBrowser != nullptr)
            mBrowser->EndInlineEditing();
        return true;
    }
    return LEditText::HandleKey(event);
}

void TInlineEditText::OnStoppedBeingTarget()
{
    LEditText::OnStoppedBeingTarget();
    if (mBrowser != nullptr)
        mBrowser->EndInlineEditing();
}

void TInlineEditText::OnHidden()
{
    if (LCommander::GetTarget() == this && mBrowser != nullptr)
        LCommander::SwitchTarget(mBrowser);
}

// ---- The browser's side ----

void TDataBrowser::BeginInlineEditing(TDataBrowserItem* row, TColumnInfo* column)
{
    if (row == nullptr || column == nullptr || mInlineEditor)
        return;
    LStr255 text;
    int16_t font = 3;
    int16_t truncation = 0;
    TRect16 empty{};
    int16_t justification = 0;
    row->GetCellText(column->mID, text, font, truncation, empty, justification);
    TRect16 cell{};
    if (!GetCellRect(row, column->mID, cell) || !column->mShown)
        return;
    row->GetCellContentRect(column, row->GetLevel(), cell);
    cell.left = int16_t(cell.left - mCellPaddingH);
    cell.right = int16_t(cell.right + mCellPaddingH);
    cell.top = int16_t(cell.top - mCellPaddingV);
    cell.bottom = int16_t(cell.bottom + mCellPaddingV);
    // The window adds its tool bar's height back when it places the native field.
    const int16_t barHeight = GetRootPane()->GetButtonBarHeight();
    cell.top = int16_t(cell.top - barHeight);
    cell.bottom = int16_t(cell.bottom - barHeight);
    cell.left = int16_t(std::min<int32_t>(cell.left + 21, cell.right));

    mEditedRow = row;
    mEditedColumn = column;
    PaneSettings pane;
    pane.paneID = int32_t(FourCC("TdLe"));
    pane.width = int16_t(cell.right - cell.left);
    pane.height = int16_t(cell.bottom - cell.top);
    pane.visible = true;
    pane.enabled = true;
    pane.superView = 0;
    auto editor = std::make_unique<TInlineEditText>(pane, nullptr, text, 144, MessageT(FourCC("TdLe")),
                                                    TInlineEditText::kMaxCharacters,
                                                    LEditText::kAutoScroll, this);
    editor->PutInside(this);
    SPoint32 image;
    LocalToImagePoint(TPoint16{cell.top, cell.left}, image);
    editor->MoveToInSuperImage(image.h, image.v, false);
    editor->SetSuperCommander(this);
    editor->CreateNativeWindow(); // the field with its text and limit
    editor->CompleteCreation();
    mInlineEditor = std::move(editor);
    LCommander::SwitchTarget(mInlineEditor.get());
    mInlineEditor->SelectAllAndFocus();
    row->NotifyBrowser(0);
}

void TDataBrowser::EndInlineEditing()
{
    if (!mInlineEditor)
        return;
    // Taken first: the editor's losing the target below comes back here.
    std::unique_ptr<TInlineEditText> editor = std::move(mInlineEditor);
    TDataBrowserItem* row = mEditedRow;
    TColumnInfo* column = mEditedColumn;
    mEditedRow = nullptr;
    mEditedColumn = nullptr;
    LStr255 text;
    editor->GetText(text);
    if (row != nullptr && column != nullptr) {
        row->SetCellText(column->mID, text);
        row->NotifyBrowser(0);
    }
    if (LCommander::GetTarget() == editor.get())
        LCommander::SwitchTarget(this);
    editor.reset();
    RestoreTarget();
}
