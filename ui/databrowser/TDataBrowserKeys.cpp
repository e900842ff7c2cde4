// Keys: the delete keys, moving the selection with the navigation keys, expanding and
// collapsing with the arrows, and type-ahead.

#include "ui/databrowser/TDataBrowser.h"

#include "ui/databrowser/TNavTableTypingTimeout.h"

namespace {

constexpr uint8_t kKeyHome = 1;
constexpr uint8_t kKeyEnd = 4;
constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeyPageUp = 11;
constexpr uint8_t kKeyPageDown = 12;
constexpr uint8_t kKeyLeft = 28;
constexpr uint8_t kKeyRight = 29;
constexpr uint8_t kKeyUp = 30;
constexpr uint8_t kKeyDown = 31;
constexpr uint8_t kKeyDelete = 127;
constexpr int32_t kTypeAheadTicks = 60;

bool IsNavigationKey(uint8_t code)
{
    switch (code) {
    case kKeyHome: case kKeyEnd: case kKeyPageUp: case kKeyPageDown:
    case kKeyLeft: case kKeyRight: case kKeyUp: case kKeyDown:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TDataBrowser::HandleKeyPress(const FrameworkEvent& event)
{
    PrepareDrawing();
    const uint8_t code = uint8_t(event.message & 0xFF);
    if (code == kKeyBackspace || code == kKeyDelete) {
        HandleDeleteKey();
        return true;
    }
    if (IsNavigationKey(code) && mKeyboardNavigation) {
        HandleNavigationKey(event);
        return true;
    }
    if (code >= 32 && code != kKeyDelete && (event.modifiers & kModifierAlt) == 0 &&
        mKeyboardNavigation && mTypeAheadOn) {
        TypeAhead(char(code));
        return true;
    }
    return LCommander::HandleKey(event);
}

void TDataBrowser::HandleDeleteKey()
{
    if (!mDeleteKeysAct || mSelectedRow == nullptr)
        return;
    TDataBrowserItem* doomed = mSelectedRow;
    TDataBrowserItem* next = doomed->GetNextRow(false);
    doomed->Notify(kRowDeleteRequested); // an owned row may be gone now
    if (next != nullptr && next != doomed)
        SelectRow(next);
    else
        SelectLastRow();
}

void TDataBrowser::HandleNavigationKey(const FrameworkEvent& event)
{
    const uint8_t code = uint8_t(event.message & 0xFF);
    const uint32_t current = GetSelectedRowIndex();
    TRect16 frame{};
    GetFrameInLocal(frame);
    const int32_t page = mRowHeight > 0 ? (frame.bottom - frame.top) / mRowHeight - 1 : 0;
    const uint32_t count = CountRows(-1, true);
    auto scroll = [this] { ScrollRowIntoView(mSelectedRow, 0, false); };
    switch (code) {
    case kKeyHome:
        SelectFirstRow();
        scroll();
        break;
    case kKeyEnd:
        SelectLastRow();
        scroll();
        break;
    case kKeyPageUp:
        if (int64_t(current) - page <= 1)
            SelectFirstRow();
        else
            SelectRowByIndex(uint32_t(int64_t(current) - page));
        UpdateNow();
        scroll();
        break;
    case kKeyPageDown:
        if (int64_t(current) + page < int64_t(count))
            SelectRowByIndex(uint32_t(int64_t(current) + page));
        else
            SelectLastRow();
        UpdateNow();
        scroll();
        break;
    case kKeyUp:
        if (current <= 2)
            SelectFirstRow();
        else
            SelectRowByIndex(current - 1);
        UpdateNow();
        scroll();
        break;
    case kKeyDown:
        if (current == 0)
            SelectFirstRow();
        else if (current < count)
            SelectRowByIndex(current + 1);
        UpdateNow();
        scroll();
        break;
    case kKeyLeft:
        if (mOutlineColumn == 0 || mSelectedRow == nullptr)
            break;
        if (mSelectedRow->IsContainer() && mSelectedRow->IsExpanded()) {
            mSelectedRow->SetExpanded(false);
        } else if (TDataBrowserItem* parent = mSelectedRow->mParent) {
            SelectRow(parent);
            parent->SetExpanded(false);
        }
        break;
    case kKeyRight:
        if (mOutlineColumn == 0 || mSelectedRow == nullptr || !mSelectedRow->IsContainer())
            break;
        if (mSelectedRow->IsExpanded() && mSelectedRow->mChildren != nullptr) {
            if (mSelectedRow->mChildren->GetCount() > 0)
                SelectRow((*mSelectedRow->mChildren)[1]);
        } else {
            mSelectedRow->SetExpanded(true);
        }
        break;
    default:
        break;
    }
}

void TDataBrowser::TypeAhead(char character)
{
    if (!mTypingTimer)
        mTypingTimer = std::make_unique<TNavTableTypingTimeout>(this, kTypeAheadTicks);
    mTypingTimer->AddChar(character);
}

void TDataBrowser::SelectRowAt(const void* key)
{
    TDataBrowserItem* row = GetRowAt(key);
    if (row == nullptr)
        return;
    ScrollRowIntoView(row, 0, false);
    SelectRow(row);
}
