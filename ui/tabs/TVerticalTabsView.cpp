// The vertical tabs view: its tabs, value, messages, tab state, panel area and sizing bar.
#include "ui/tabs/TVerticalTabsView.h"

#include "foundation/streams/StreamRecords.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/resources/TextTraits.h"
#include "framework/shell/TWindowsOS.h"
#include "framework/windows/TPaneThemeAttachmentTexture.h"
#include "platform/powerplant/TMessage.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "ui/tabs/TVerticalTabButton.h"
#include "ui/tabs/TabServices.h"

#include "platform/win32/WinProcess.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr int16_t kImageFileList = 10174;
constexpr int16_t kStripBackgroundItem = 56;
constexpr uint32_t kWestEastCursor = 17;
constexpr uint32_t kArrowCursor = 0;
constexpr int16_t kNoIcon = 0x7FFF;

// Makes the view the default superview while panes are built in code, and puts the former one
// back.
class StDefaultView {
public:
    explicit StDefaultView(LView* view) : mSaved(LView::GetDefaultView()) { LView::SetDefaultView(view); }
    ~StDefaultView() { LView::SetDefaultView(mSaved); }
    StDefaultView(const StDefaultView&) = delete;
    StDefaultView& operator=(const StDefaultView&) = delete;

private:
    LView* mSaved;
};

const RGBColor kBarActive[6] = {{0x0C0C, 0x5454, 0xB1B1}, {0xA5A5, 0xC4C4, 0xE6E6},
                                {0xB7B7, 0xD2D2, 0xEFEF}, {0x7676, 0xADAD, 0xE9E9},
                                {0x9C9C, 0xCFCF, 0xFFFF}, {0x0C0C, 0x5454, 0xB1B1}};
const uint16_t kBarInactive[6] = {0x8A8A, 0xD6D6, 0xE4E4, 0xD2D2, 0xEEEE, 0x8A8A};
} // namespace

TVerticalTabsView::TVerticalTabsView(LStream* stream) : LView(stream), LCommander()
{
    SetTitleTextTraits(165);
}

TVerticalTabsView::~TVerticalTabsView() = default;

// ---- Creation ----

void TVerticalTabsView::OnCreationComplete()
{
    LView::OnCreationComplete();
    MakeTabStrip();
    StartListening();
    if (LMultiPanelView* panels = GetMultiPanelView()) {
        AddListener(panels);
        TRect16 frame{};
        panels->GetFrameInLocal(frame);
        mSavedPanelAreaWidth = int16_t(frame.right - frame.left);
    }
}

void TVerticalTabsView::MakeTabStrip()
{
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    PaneSettings pane;
    pane.paneID = int32_t(FourCC("VTUB"));
    pane.width = kStripWidth;
    pane.height = int16_t(height - GetUserValue());
    pane.visible = true;
    pane.enabled = true;
    pane.bindings.left = false;
    pane.bindings.top = true;
    pane.bindings.right = true;
    pane.bindings.bottom = true;
    pane.left = width - kStripWidth;
    pane.top = 0;
    pane.superView = kDefaultSuperView;
    ViewSettings view;
    view.scrollUnitH = 1;
    view.scrollUnitV = 1;
    StDefaultView inside(this);
    mStrip = new LView(pane, view);
    mStrip->AddAttachment(new TPaneThemeAttachmentTexture(mStrip, LStr255(kImageFileList, kStripBackgroundItem)));
    mStrip->CompleteCreation();
}

void TVerticalTabsView::SetTitleTextTraits(int16_t id)
{
    mTitleTraits = id;
    if (id == 0)
        return;
    // Ask whether the family exists: the font lookup answers 0 for the first family too.
    if (FontFamilyExists(LStr255("Verdana").ConstTextPtr()))
        return;
    TextTraitsRecord record;
    ReadTextTraits(id, record);
    const LStr255 verdana("Verdana");
    if (LString::CompareBytes(record.fontName.Chars(), verdana.Chars(), record.fontName.Length(),
                              verdana.Length()) == 0)
        mTitleTraits = int16_t(id + 1);
}

// ---- Tabs ----

LMultiPanelView* TVerticalTabsView::GetMultiPanelView() const
{
    return dynamic_cast<LMultiPanelView*>(
        const_cast<TVerticalTabsView*>(this)->FindPaneByID(int32_t(FourCC("Mult"))));
}

TVerticalTabButton* TVerticalTabsView::GetTabAt(int32_t position) const
{
    if (mStrip == nullptr || position < 1 || size_t(position) > mStrip->GetSubPanes().size())
        return nullptr;
    return dynamic_cast<TVerticalTabButton*>(mStrip->GetSubPanes()[size_t(position - 1)]);
}

int16_t TVerticalTabsView::CountTabs() const
{
    return mStrip != nullptr ? int16_t(mStrip->GetSubPanes().size()) : int16_t(0);
}

int16_t TVerticalTabsView::GetTabsBottom() const
{
    if (mStrip == nullptr || mStrip->GetSubPanes().empty())
        return 0;
    TRect16 frame{};
    mStrip->GetSubPanes().back()->GetFrameInLocal(frame);
    return frame.bottom;
}

int16_t TVerticalTabsView::GetCurrentTabIndex() const
{
    if (mCurrentTab == nullptr || mStrip == nullptr)
        return 0;
    const auto& tabs = mStrip->GetSubPanes();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] == mCurrentTab)
            return int16_t(i + 1);
    return 0;
}

int32_t TVerticalTabsView::MakeTabPaneID(int32_t& outId)
{
    const int32_t n = NextTabCounter();
    std::string text = "tb" + std::to_string(n);
    text.resize(4, ' ');
    outId = int32_t(uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
                    uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3])));
    return n;
}

int16_t TVerticalTabsView::CalcTabLength(const LString& title, bool withIcon)
{
    StTextStateSaver text;
    StPenColourSaver pen;
    SetPortTextTraits(GetTitleTextTraits());
    int32_t length = TCorvaneGDI::Instance().TextWidth(title) + kTabMargin;
    if (withIcon)
        length += 20;
    return int16_t(length);
}

TVerticalTabButton* TVerticalTabsView::AddTab(const LString& title, int16_t iconId, bool select,
                                              uint16_t panelWidth, bool resizable,
                                              uint16_t minPanelWidth, uint16_t maxPanelWidth,
                                              int16_t helpList, int16_t helpIndex)
{
    // A hundredth tab would repeat the pane id of another and take its value messages.
    if (CountTabs() >= kMaxTabs || mStrip == nullptr)
        return nullptr;
    int32_t paneId = 0;
    MakeTabPaneID(paneId);
    const int16_t top = GetTabsBottom();
    const bool withIcon = iconId != 0 && iconId != kNoIcon;
    const int16_t length = CalcTabLength(title, withIcon);
    TVerticalTabButton* button = MakeTabButton(title, paneId, kStripWidth, length, 0, top, select,
                                               panelWidth, resizable, minPanelWidth, maxPanelWidth,
                                               helpList, helpIndex);
    SetMinValue(1);
    SetMaxValue(CountTabs());
    FitTabsToStrip();
    return button;
}

void TVerticalTabsView::FitTabsToStrip()
{
    if (mStrip == nullptr || mStrip->GetSubPanes().empty())
        return;
    int16_t stripWidth = 0;
    int16_t stripHeight = 0;
    mStrip->GetFrameSize(stripWidth, stripHeight);
    std::vector<TVerticalTabButton*> tabs;
    int32_t natural = 0;
    for (LPane* pane : mStrip->GetSubPanes())
        if (auto* tab = dynamic_cast<TVerticalTabButton*>(pane)) {
            tabs.push_back(tab);
            natural += tab->GetNaturalLength();
        }
    if (tabs.empty())
        return;
    // Every tab gives up the same part of its margin, down to the least.
    const int32_t count = int32_t(tabs.size());
    const int32_t cut = natural <= stripHeight
                            ? 0
                            : std::min<int32_t>((natural - stripHeight + count - 1) / count, kTabMargin - kLeastTabMargin);
    int32_t stripTop = 0;
    int32_t unused = 0;
    mStrip->GetFrameLocation(unused, stripTop);
    int32_t top = stripTop;
    bool moved = false;
    for (TVerticalTabButton* tab : tabs) {
        const int16_t length = int16_t(std::max<int32_t>(tab->GetNaturalLength() - cut, 1));
        int32_t tabLeft = 0;
        int32_t tabTop = 0;
        tab->GetFrameLocation(tabLeft, tabTop);
        int16_t width = 0;
        int16_t height = 0;
        tab->GetFrameSize(width, height);
        if (tabTop != top || height != length) {
            tab->MoveBy(0, top - tabTop, false);
            tab->SetFrameSize(width, length, false);
            moved = true;
        }
        top += length;
    }
    if (moved)
        mStrip->Refresh();
}

void TVerticalTabsView::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    LView::ResizeBy(dw, dh, refresh);
    if (dw != 0)
        FitPanelAreaToStrip();
    if (dh != 0)
        FitTabsToStrip();
}

void TVerticalTabsView::FitPanelAreaToStrip()
{
    LMultiPanelView* panels = GetMultiPanelView();
    if (panels == nullptr || mStrip == nullptr)
        return;
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    int16_t panelsWidth = 0;
    int16_t panelsHeight = 0;
    panels->GetFrameSize(panelsWidth, panelsHeight);
    const auto wanted = int16_t(std::max(0, width - kStripWidth - kSizingBarWidth));
    if (wanted != panelsWidth)
        panels->ResizeBy(int16_t(wanted - panelsWidth), 0, false);
}

TVerticalTabButton* TVerticalTabsView::MakeTabButton(const LString& title, int32_t paneId,
                                                     int16_t width, int16_t length, int32_t left,
                                                     int32_t top, bool select, uint16_t panelWidth,
                                                     bool resizable, uint16_t minPanelWidth,
                                                     uint16_t maxPanelWidth, int16_t helpList,
                                                     int16_t helpIndex)
{
    PaneSettings pane;
    pane.paneID = paneId;
    pane.width = width;
    pane.height = length;
    pane.visible = true;
    pane.enabled = true;
    pane.left = left;
    pane.top = top;
    pane.superView = kDefaultSuperView;
    TVerticalTabButton* button = nullptr;
    {
        StDefaultView inside(GetTabStrip());
        button = new TVerticalTabButton(pane, MessageT(paneId), select ? 1 : 0, 0, 1, title,
                                        panelWidth, resizable, minPanelWidth, maxPanelWidth, this,
                                        GetTitleTextTraits(), helpList, helpIndex);
    }
    button->CompleteCreation();
    button->AddListener(this);
    if (select)
        SelectTab(button, true, true);
    return button;
}

TVerticalTabButton* TVerticalTabsView::FindTabByName(const LString& name) const
{
    if (mStrip == nullptr)
        return nullptr;
    for (LPane* pane : mStrip->GetSubPanes())
        if (auto* tab = dynamic_cast<TVerticalTabButton*>(pane)) {
            LStr255 title;
            tab->GetText(title);
            if (LString::CompareBytes(title.Chars(), name.Chars(), title.Length(), name.Length()) == 0)
                return tab;
        }
    return nullptr;
}

bool TVerticalTabsView::GetTabTitle(LString& outTitle, int32_t position) const
{
    TVerticalTabButton* tab = GetTabAt(position);
    if (tab == nullptr)
        return false;
    tab->GetText(outTitle);
    return true;
}

// ---- The current tab and the value ----

void TVerticalTabsView::SelectTab(TVerticalTabButton* tab, bool switchButtons, bool quietly)
{
    if (tab == mCurrentTab)
        return;
    if (mCurrentTab != nullptr && switchButtons)
        SetTabSelected(mCurrentTab, false, quietly);
    mCurrentTab = tab;
    if (tab != nullptr && !IsPanelAreaClosed() && !UsesUniformPanelWidth())
        ResizeForPanelWidth(tab->GetPanelWidth());
    if (switchButtons && tab != nullptr)
        SetTabSelected(tab, true, quietly);
}

void TVerticalTabsView::SelectTabAt(int32_t position, bool quietly)
{
    if (CountTabs() < 1 || position > CountTabs())
        return;
    if (TVerticalTabButton* tab = GetTabAt(position))
        SelectTab(tab, true, quietly);
}

void TVerticalTabsView::SetTabSelected(TVerticalTabButton* tab, bool selected, bool quietly)
{
    if (tab == nullptr || tab->IsSelected() == selected)
        return;
    if (quietly) {
        const MessageT message = tab->GetValueMessage();
        tab->SetValueMessage(0);
        tab->SetValue(selected ? 1 : 0);
        tab->SetValueMessage(message);
    } else {
        tab->SetValue(selected ? 1 : 0);
    }
    tab->Draw(nullptr);
}

void TVerticalTabsView::SetValue(int32_t value)
{
    if (value < mMinValue)
        value = mMinValue;
    else if (value > mMaxValue)
        value = mMaxValue;
    if (value != mValue) {
        mValue = value;
        TMessage message(MessageT(GetPaneID()), value, this);
        BroadcastMessage(message);
    }
    if (value != GetCurrentTabIndex())
        SelectTabAt(value, true);
}

void TVerticalTabsView::SetMinValue(int32_t minimum)
{
    mMinValue = minimum;
    if (mValue < minimum)
        SetValue(minimum);
}

void TVerticalTabsView::SetMaxValue(int32_t maximum)
{
    mMaxValue = maximum;
    if (mValue > maximum)
        SetValue(maximum);
}

void TVerticalTabsView::ListenToMessage(TMessage& message)
{
    const MessageT code = message.GetMessage();
    if (code == msg_TabClickedWhileSelected) {
        if (IsPanelAreaClosed())
            OpenPanelArea();
        else
            ClosePanelArea();
        return;
    }
    if (code == msg_TabClickEnded) {
        mSavedTab = nullptr;
        return;
    }
    auto* tab = mStrip != nullptr ? dynamic_cast<TVerticalTabButton*>(mStrip->FindPaneByID(int32_t(code))) : nullptr;
    if (tab == nullptr || tab == static_cast<LPane*>(mStrip) || message.GetData1() != 1)
        return;
    if (mCurrentTab != nullptr && mCurrentTab != tab)
        SetTabSelected(mCurrentTab, false, true);
    SelectTab(tab, false, true);
    SetValue(GetCurrentTabIndex());
    if (IsPanelAreaClosed())
        OpenPanelArea();
}

void TVerticalTabsView::SaveTabState()
{
    mSavedTab = mCurrentTab;
    mSavedClosed = IsPanelAreaClosed();
}

void TVerticalTabsView::RestoreTabState()
{
    if (mSavedTab == nullptr)
        return;
    if (mSavedClosed != IsPanelAreaClosed()) {
        if (mSavedClosed)
            ClosePanelArea();
        else
            OpenPanelArea();
        return;
    }
    if (mSavedTab != mCurrentTab)
        SelectTab(mSavedTab, true, false);
}

// ---- The panel area ----

bool TVerticalTabsView::IsPanelAreaClosed() const
{
    LMultiPanelView* panels = GetMultiPanelView();
    if (panels == nullptr)
        return true;
    int16_t width = 0;
    int16_t height = 0;
    panels->GetFrameSize(width, height);
    return width == 0;
}

int16_t TVerticalTabsView::OpenWidth() const
{
    if (mCurrentTab == nullptr)
        return mSavedPanelAreaWidth;
    int16_t stripWidth = 0;
    int16_t stripHeight = 0;
    if (mStrip != nullptr)
        mStrip->GetFrameSize(stripWidth, stripHeight);
    return int16_t(mCurrentTab->GetPanelWidth() + stripWidth + kSizingBarWidth);
}

int16_t TVerticalTabsView::ClosedWidth() const
{
    if (mCurrentTab == nullptr)
        return 0;
    int16_t stripWidth = 0;
    int16_t stripHeight = 0;
    if (mStrip != nullptr)
        mStrip->GetFrameSize(stripWidth, stripHeight);
    return int16_t(stripWidth + kSizingBarWidth);
}

void TVerticalTabsView::BroadcastFrameChange()
{
    TMessage message(msg_TabsFrameChanged, 0, this);
    BroadcastMessage(message);
}

void TVerticalTabsView::ResizeToWidth(int16_t width)
{
    int16_t current = 0;
    int16_t height = 0;
    GetFrameSize(current, height);
    if (width == current)
        return;
    SetFrameSize(width, height, true);
    BroadcastFrameChange();
}

void TVerticalTabsView::ResizeForPanelWidth(uint16_t panelWidth)
{
    int16_t stripWidth = 0;
    int16_t stripHeight = 0;
    if (mStrip != nullptr)
        mStrip->GetFrameSize(stripWidth, stripHeight);
    ResizeToWidth(int16_t(stripWidth + panelWidth + kSizingBarWidth));
}

void TVerticalTabsView::OpenPanelArea()
{
    if (LMultiPanelView* panels = GetMultiPanelView())
        panels->Show();
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    SetFrameSize(OpenWidth(), height, true);
    BroadcastFrameChange();
}

void TVerticalTabsView::ClosePanelArea()
{
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    SetFrameSize(ClosedWidth(), height, true);
    BroadcastFrameChange();
    if (LMultiPanelView* panels = GetMultiPanelView())
        panels->Hide();
}

// ---- Redrawing ----

void TVerticalTabsView::OnActivated()
{
    if (IsActiveAndVisible())
        Refresh();
}

void TVerticalTabsView::OnDeactivated()
{
    if (!IsActiveAndVisible())
        Refresh();
}

void TVerticalTabsView::OnEnabled()
{
    if (IsEnabledAndVisible())
        Refresh();
}

void TVerticalTabsView::OnDisabled()
{
    if (!IsEnabledAndVisible())
        Refresh();
}

// ---- The sizing bar ----

void TVerticalTabsView::GetSizingBarRect(TRect16& outRect) const
{
    GetFrameInLocal(outRect);
    outRect.right = int16_t(outRect.right - kStripWidth);
    outRect.left = int16_t(outRect.right - kSizingBarWidth);
}

bool TVerticalTabsView::SizingBarAcceptsPoint(const TPoint16& localPoint) const
{
    if (IsPanelAreaClosed() || mCurrentTab == nullptr || !mCurrentTab->IsResizable())
        return false;
    TRect16 bar{};
    GetSizingBarRect(bar);
    return localPoint.v >= bar.top && localPoint.v < bar.bottom && localPoint.h >= bar.left &&
           localPoint.h < bar.right;
}

void TVerticalTabsView::AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent&, RgnHandle)
{
    TPoint16 local = portPoint;
    PortToLocalPoint(local);
    SetThemeCursor(SizingBarAcceptsPoint(local) ? kWestEastCursor : kArrowCursor);
}

void TVerticalTabsView::ClickSelf(MouseDownRecord& record)
{
    if (!SizingBarAcceptsPoint(record.localPoint))
        return;
    PrepareDrawing();
    int16_t panelHeight = 0;
    if (LMultiPanelView* panels = GetMultiPanelView())
        panels->GetFrameSize(mDragStartPanelWidth, panelHeight);
    mDragStartPoint = record.localPoint;
    for (;;) {
        TPoint16 mouse;
        uint16_t result = kMouseReleased;
        gOS.PollMouse(this, mouse, result);
        if (result != kMouseStillDown || mCurrentTab == nullptr)
            break;
        PrepareDrawing();
        TPoint16 local;
        GetMouseLocation(local);
        int32_t width = int16_t(mDragStartPanelWidth - (mDragStartPoint.h - local.h));
        // The minimum wins when the two limits cross.
        if (width < mCurrentTab->GetMinPanelWidth())
            width = mCurrentTab->GetMinPanelWidth();
        else if (width > mCurrentTab->GetMaxPanelWidth())
            width = mCurrentTab->GetMaxPanelWidth();
        mCurrentTab->SetPanelWidth(uint16_t(width));
        ResizeForPanelWidth(uint16_t(width));
        UpdateNow();
        Sleep(1);
    }
}

void TVerticalTabsView::DrawSelf()
{
    TRect16 frame{};
    GetFrameInLocal(frame);
    DrawSizingBar(int16_t(frame.right - kStripWidth - kSizingBarWidth));
}

void TVerticalTabsView::DrawSizingBar(int16_t x)
{
    TRect16 bar{};
    GetSizingBarRect(bar);
    const bool active = IsEnabledAndVisible() && IsActiveAndVisible();
    TCorvaneGDI& gdi = TCorvaneGDI::Instance();
    for (int i = 0; i < kSizingBarWidth; ++i) {
        gdi.SetForeColour(active ? kBarActive[i] : RGBColor{kBarInactive[i], kBarInactive[i], kBarInactive[i]});
        gdi.MoveTo(x + i, bar.top);
        gdi.LineTo(x + i, bar.bottom);
    }
    gdi.SetForeColour(active ? kBarActive[0] : RGBColor{0x8A8A, 0x8A8A, 0x8A8A});
    gdi.MoveTo(bar.left, bar.top);
    gdi.LineTo(bar.right, bar.top);
    gdi.MoveTo(bar.left, bar.bottom);
    gdi.LineTo(bar.right, bar.bottom);
    if (mCurrentTab != nullptr && mCurrentTab->IsResizable() && !IsPanelAreaClosed()) {
        const int g = (bar.bottom - bar.top) / 2 - 8;
        gdi.SetForeColour(RGBColor{0x8080, 0x8080, 0x8080});
        gdi.MoveTo(bar.left + 2, g);
        gdi.LineTo(bar.left + 2, g + 15);
        gdi.SetForeColour(RGBColor{0xAAAA, 0xAAAA, 0xAAAA});
        gdi.MoveTo(bar.left + 3, g);
        gdi.LineTo(bar.left + 3, g + 15);
    }
}
