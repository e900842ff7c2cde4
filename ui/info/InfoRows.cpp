// The rows of the info browser.

#include "ui/info/InfoRows.h"

#include "astro/location/TInfoAtom.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "framework/shell/TWindowsOS.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/themes/InterfaceImages.h"
#include "ui/info/TInfoBrowser.h"
#include "ui/info/TInfoPanel.h"

#include <algorithm>
#include <map>

namespace {

// The interface images of a group's band while the browser is active and while it is not.
constexpr int16_t kActiveBandImage = 7;
constexpr int16_t kInactiveBandImage = 8;
constexpr int16_t kBrowserKeys = 10167;
constexpr int16_t kGroupStateItem = 48;
constexpr int16_t kRiseSetSetsOnly = 5;

std::map<std::string, bool>& GroupStates()
{
    static std::map<std::string, bool> states;
    return states;
}

void PollMouseLocation(LPane* pane, TPoint16& outPoint)
{
    pane->GetMouseLocation(outPoint);
}

// Follows the pressed button until it is released; true when it is released inside the rect. A
// failed poll counts as a release where the mouse was last seen.
bool TrackButton(LPane* pane, const TRect16& rect, const TPoint16& start)
{
    TPoint16 mouse = start;
    TWindowsOS::SetPaneMouseLocation(PollMouseLocation);
    for (int steps = 0; steps < 1000000; ++steps) {
        uint16_t result = kMouseReleased;
        TPoint16 polled = mouse;
        if (gOS.PollMouse(pane, polled, result) != 0)
            break;
        mouse = polled;
        if (result != kMouseStillDown)
            break;
    }
    return mouse.h >= rect.left && mouse.h < rect.right && mouse.v >= rect.top && mouse.v < rect.bottom;
}

} // namespace

// ---- Group rows ----

TInfoGroup::TInfoGroup(const LString& title, int32_t group) : TDataBrowserItem(true), mTitle(title), mGroup(group)
{
    mExpanded = IsRememberedOpen(GetStateKey());
}

std::string TInfoGroup::GetStateKey() const
{
    std::string key = LStr255(kBrowserKeys, kGroupStateItem).ToStdString() + mTitle.ToStdString();
    if (key.size() > 255)
        key.resize(255);
    return key;
}

bool TInfoGroup::IsRememberedOpen(const std::string& key)
{
    const auto found = GroupStates().find(key);
    return found == GroupStates().end() || found->second;
}

void TInfoGroup::ForgetStates()
{
    GroupStates().clear();
}

void TInfoGroup::Notify(int32_t code)
{
    if (code == kRowExpanded || code == kRowCollapsed)
        GroupStates()[GetStateKey()] = code == kRowExpanded;
    TDataBrowserItem::Notify(code); // may delete this row
}

int32_t TInfoGroup::GetCellText(uint32_t columnId, LStr255& outText, int16_t&, int16_t&, TRect16& ioRect,
                                int16_t& ioJustification)
{
    if (columnId != kInfoTitleColumn)
        return kPropertyNotSupported;
    outText = mTitle;
    ioJustification = 0;
    ioRect.top = int16_t(ioRect.top + TitleOffset());
    ioRect.bottom = int16_t(ioRect.bottom + TitleOffset());
    return 0;
}

bool TInfoGroup::DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow)
{
    // The band under the whole row, its picture stretched over all of it; the title is drawn over
    // it. Without the theme's picture a plain band of the face colour stands in.
    LStr255 name;
    TButtonImage* band = GetThemeInterfaceImage(active ? kActiveBandImage : kInactiveBandImage, name);
    if (band != nullptr && band->IsLoaded()) {
        band->DrawInRect(rect, 0, 1.0f);
    } else {
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        RGBColor saved{};
        port.GetForeColour(saved);
        port.SetForeColour(active ? RGBColor{0xC8C8, 0xD0D0, 0xDCDC} : RGBColor{0xDCDC, 0xDCDC, 0xDCDC});
        port.PaintRect(FRect(rect));
        port.SetForeColour(saved);
    }
    outDrewWholeRow = false;
    return true;
}

TMainGroup::TMainGroup(const LString& titleTemplate, TSelection* object) : TInfoGroup(titleTemplate, 0)
{
    mShownTitle = titleTemplate;
    LStr255 name;
    if (object != nullptr)
        object->GetLabelName(name, nullptr, true);
    if (!mShownTitle.ReplaceParameter(1, name))
        mShownTitle = name.Length() > 0 ? name : mShownTitle;
}

int32_t TMainGroup::GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                                TRect16& ioRect, int16_t& ioJustification)
{
    const int32_t answer = TInfoGroup::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
    if (answer == 0)
        outText = mShownTitle;
    return answer;
}

// ---- Single lines ----

TSingleLineAtomItem::TSingleLineAtomItem(TInfoAtom* atom) : TDataBrowserItem(true), mAtom(atom) {}

int32_t TSingleLineAtomItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t&, int16_t&, TRect16&,
                                         int16_t&)
{
    if (mAtom == nullptr)
        return kPropertyNotSupported;
    if (columnId == kInfoTitleColumn) {
        mAtom->GetLabel(outText);
        return 0;
    }
    if (columnId == kInfoValueColumn) {
        LStr255 text;
        mAtom->GetValueText(text);
        mText = text;
        outText = text;
        return 0;
    }
    return kPropertyNotSupported;
}

bool TSingleLineAtomItem::CellChanged(uint32_t columnId) const
{
    if (columnId != kInfoValueColumn || mAtom == nullptr || !mAtom->IsLive())
        return false;
    LStr255 text;
    mAtom->GetValueText(text);
    return !(text == mText);
}

TObjectPopupItem::TObjectPopupItem(TInfoAtom* atom, TSelection* object) : TSingleLineAtomItem(atom), mObject(object)
{
}

int32_t TObjectPopupItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                                      TRect16& ioRect, int16_t& ioJustification)
{
    if (columnId == kInfoValueColumn && mObject != nullptr) {
        mObject->GetLabelName(outText, nullptr, true);
        return 0;
    }
    return TSingleLineAtomItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
}

// ---- Buttons ----

TInfoButtonItem::TInfoButtonItem(TInfoAtom* atom, Kind kind, TInfoBrowser* browser, int32_t command)
    : TSingleLineAtomItem(atom), mKind(kind), mInfoBrowser(browser), mCommand(command)
{
}

bool TInfoButtonItem::HasButton() const
{
    if (mKind != Kind::RiseSetTransit)
        return true;
    // The value is asked first: it writes the row's status.
    LStr255 text;
    if (mAtom != nullptr)
        mAtom->GetValueText(text);
    return mAtom != nullptr && mAtom->GetStatus() != kRiseSetSetsOnly;
}

void TInfoButtonItem::DrawCell(uint32_t columnId, bool active, const TRect16& rect)
{
    (void)columnId, (void)active, (void)rect;
}

int32_t TInfoButtonItem::ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point, int16_t)
{
    if (columnId != kInfoValueColumn || !HasButton() || mBrowser == nullptr)
        return kPlainClick;
    if (TrackButton(mBrowser, cellRect, point))
        Press();
    return -1; // the press is over: no row selection, no drag
}

void TInfoButtonItem::Press()
{
    TInfoPanel* panel = mInfoBrowser != nullptr ? mInfoBrowser->GetInfoPanel() : nullptr;
    TSelection* object = mInfoBrowser != nullptr ? mInfoBrowser->GetShownSelection() : nullptr;
    switch (mKind) {
    case Kind::Export:
        if (panel != nullptr)
            panel->ExportInformation();
        break;
    case Kind::WebInfo:
        // Until the observing log's object link exists: the web search for the object's name.
        if (object != nullptr) {
            LStr255 name;
            object->GetLabelName(name, nullptr, false);
            if (name.Length() > 0)
                TSearchQuery(name, 0, 0, 1).OpenWebSearch();
        }
        break;
    case Kind::RiseSetTransit:
        if (object != nullptr && panel != nullptr)
            object->ObeyCommand(panel->GetScene(), mCommand);
        break;
    case Kind::ShowLogs:
        break; // the observing log is not in use
    }
}

// ---- The description ----

TDescriptionItem::TDescriptionItem(const char* text, int32_t length)
    : TDataBrowserItem(true), mText(text), mLength(text != nullptr ? std::max(length, 0) : 0)
{
}

int16_t TDescriptionItem::GetRowHeight(const TRect16& frame) const
{
    const int32_t width = MeasureWidth(frame.right - frame.left);
    const int32_t height = int32_t(MeasureTextBoxHeight(mText, mLength, int16_t(std::min(width, 32767)))) + 8;
    return int16_t(std::min(height, 32767));
}

void TDescriptionItem::DrawCell(uint32_t columnId, bool, const TRect16& rect)
{
    if (columnId != kEntireRowColumn || mLength == 0)
        return;
    TRect16 box = rect;
    const int32_t width = MeasureWidth(rect.right - rect.left);
    box.left = int16_t(rect.left + 7);
    box.right = int16_t(std::min<int32_t>(box.left + width, 32767));
    box.top = int16_t(rect.top + 4);
    DrawTextBox(mText, mLength, box, 0, true);
}
