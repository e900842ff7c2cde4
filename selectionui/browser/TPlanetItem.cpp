#include "selectionui/browser/TPlanetItem.h"

#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/ThemeImages.h"
#include "framework/product/TProduct.h"
#include "framework/shell/TWindowsOS.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "ui/controls/TNeoSlider.h"
#include "solarsystem/selection/TPlanetSelection.h"
#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace selection_columns;

constexpr int16_t kGroupNames = 10263;
constexpr uint32_t kSizeSlider = FourCC("vSiz");
constexpr int16_t kValueKeys = 10087;
constexpr int16_t kOtherBodiesStayKey = 15;
constexpr int16_t kOrbitSettingsKey = 17;
constexpr int32_t kSunBody = 1;

enum BodyKind : int32_t { kPlanet = 1, kComet = 2, kMoon = 3, kSatellite = 4, kAsteroid = 5, kMission = 8 };

// The group of a kind under grouping: its name item, its filter and its place among the
// group-made flags; false for the kinds that stand on their own rows.
bool GroupOf(const TStaticPlanet& child, int16_t& outItem, int32_t& outFilter, int& outSlot)
{
    switch (child.GetKind()) {
    case kComet: outItem = 7; outFilter = kComet; outSlot = 0; return true;
    case kMoon:
        if (child.IsMajorMoon())
            return false;
        outItem = 9; outFilter = TPlanetItem::kMinorMoonsFilter; outSlot = 1;
        return true;
    case kSatellite: outItem = 5; outFilter = kSatellite; outSlot = 2; return true;
    case kAsteroid: outItem = 6; outFilter = kAsteroid; outSlot = 3; return true;
    case kMission: outItem = 10; outFilter = kMission; outSlot = 4; return true;
    default: return false;
    }
}

bool HasLiveChild(const TStaticPlanet& body)
{
    for (int32_t i = 1; i <= body.CountChildren(); ++i)
        if (const auto* child = dynamic_cast<const TStaticPlanet*>(body.GetChild(i)); child != nullptr && !child->IsDeleted())
            return true;
    return false;
}

} // namespace

TPlanetItem* TPlanetItem::Make(const TPlanetSelection& selection, bool expandable, bool groupsChildren,
                               int32_t kindFilter)
{
    TStaticPlanet* body = selection.GetStaticPlanet(nullptr);
    if (body == nullptr)
        return nullptr;
    auto* copy = dynamic_cast<TPlanetSelection*>(selection.Clone());
    if (copy == nullptr)
        return nullptr;
    return new TPlanetItem(copy, *body, expandable, groupsChildren, kindFilter);
}

TPlanetItem::TPlanetItem(TStaticPlanet& body, bool expandable, bool groupsChildren, int32_t kindFilter)
    : TPlanetItem(new TPlanetSelection(body), body, expandable, groupsChildren, kindFilter)
{
}

TPlanetItem::TPlanetItem(TPlanetSelection* ownedSelection, TStaticPlanet& body, bool expandable, bool groupsChildren,
                         int32_t kindFilter)
    : TSelectionItem(ownedSelection, true, true), mBody(&body), mExpandable(expandable),
      mGroupsChildren(groupsChildren), mKindFilter(kindFilter)
{
    mBody->AddListener(this);
}

TPlanetItem::~TPlanetItem() = default; // the listener part leaves the body

bool TPlanetItem::IsContainer() const
{
    return mExpandable && mBody != nullptr && HasLiveChild(*mBody);
}

bool TPlanetItem::HasOrbitColumn() const
{
    return !IsGroupRow() && mBody != nullptr && mBody->GetIdentifier() != kSunBody;
}

void TPlanetItem::AddChildRows(TDataBrowserItem* parent)
{
    if (mBrowser == nullptr || mBody == nullptr)
        return;
    bool groupMade[5] = {};
    TDataBrowser* browser = mBrowser;
    for (int32_t i = 1; i <= mBody->CountChildren(); ++i) {
        auto* child = dynamic_cast<TStaticPlanet*>(mBody->GetChild(i));
        if (child == nullptr || child->IsDeleted())
            continue;
        int16_t groupItem = 0;
        int32_t groupFilter = 0;
        int slot = 0;
        bool ownRow = false;
        if (mGroupsChildren) {
            if (GroupOf(*child, groupItem, groupFilter, slot)) {
                if (!groupMade[slot]) {
                    groupMade[slot] = true;
                    auto* copy = dynamic_cast<TPlanetSelection*>(GetSelection()->Clone());
                    if (copy == nullptr)
                        continue;
                    const LStr255 name(kGroupNames, groupItem);
                    copy->SetName(&name);
                    browser->AddRow(new TPlanetItem(copy, *mBody, true, false, groupFilter), parent);
                }
                continue;
            }
            ownRow = true;
        } else if (mKindFilter == kMinorMoonsFilter) {
            ownRow = child->GetKind() == kMoon && !child->IsMajorMoon();
        } else {
            ownRow = mKindFilter == kAllBodyKinds || child->GetKind() == mKindFilter;
        }
        if (!ownRow)
            continue;
        auto* row = new TPlanetItem(*child, true, true);
        browser->AddRow(row, parent);
        // A tree left open reopens: the row's expansion makes its own children at once.
        if (child->CountChildren() > 0)
            row->SetExpanded(child->IsExpandedInTree());
    }
}

void TPlanetItem::RemakeChildRows()
{
    if (mBrowser == nullptr)
        return;
    mBrowser->RemoveChildRows(this);
    if (IsExpanded())
        AddChildRows(this);
    mBrowser->RefreshPane();
}

void TPlanetItem::Notify(int32_t code)
{
    if (code == kRowExpanded && mBody != nullptr) {
        mBody->SetExpandedInTree(true);
        if (CountChildren() == 0)
            AddChildRows(this);
    } else if (code == kRowCollapsed && mBody != nullptr) {
        mBody->SetExpandedInTree(false);
    }
    TSelectionItem::Notify(code); // may delete this row
}

void TPlanetItem::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_BodyDestroyed:
    case msg_BodyDeleted:
        // The row goes inside the message and touches nothing afterwards.
        if (mBody != nullptr)
            mBody->RemoveListener(this);
        mBody = nullptr;
        if (mBrowser != nullptr)
            LeaveBrowser();
        return;
    case msg_BodyUserChildAdded:
    case msg_BodyChildKindChanged:
        RemakeChildRows();
        return;
    default:
        break;
    }
    const MessageT code = message.GetMessage();
    if (code >= 10300 && code <= 10317) {
        NotifyBrowser(0); // the row's cells are drawn again
        return;
    }
    TSelectionItem::ListenToMessage(message);
}

// ---- Cells ----

TDynamicPlanet* TPlanetItem::GetDynamicPlanet() const
{
    const auto* selection = dynamic_cast<const TPlanetSelection*>(GetSelection());
    TSituation* situation = GetSituation();
    return selection != nullptr && situation != nullptr ? selection->GetDynamicPlanet(situation) : nullptr;
}

bool TPlanetItem::CanShowOrbit() const
{
    return !IsGroupRow() && HasSituation() && mBody != nullptr && mBody->GetIdentifier() != kSunBody;
}

bool TPlanetItem::CanShowPath() const
{
    return !IsGroupRow() && HasSituation() && mBody != nullptr;
}

bool TPlanetItem::HasCell(uint32_t columnId) const
{
    switch (columnId) {
    case kOrbit: return CanShowOrbit();
    case kCelestialPaths:
    case kLocalPaths: return CanShowPath();
    case kSemiMajorAxis: return HasOrbitColumn();
    case kInfo: return !IsGroupRow() && TSelectionItem::HasCell(columnId);
    case kSizeSlider: return true;
    default: return TSelectionItem::HasCell(columnId);
    }
}

int32_t TPlanetItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                                 TRect16& ioRect, int16_t& ioJustification)
{
    if (columnId == kName) {
        if (mBody != nullptr && mBody->GetKind() == kSatellite)
            ioTruncation = 0x4000; // shortened in the middle
        return TSelectionItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
    }
    const bool positional = columnId == kDistance || columnId == kConstellation || columnId == kDeclination ||
                            columnId == kIllumination || columnId == kMagnitude || columnId == kRightAscension ||
                            columnId == kSize;
    if (IsGroupRow() && columnId != kSizeSlider) {
        outText.AssignCString("");
        return 0;
    }
    if (positional) {
        TDynamicPlanet* body = GetDynamicPlanet();
        if (body == nullptr || body->IsObserverBody()) {
            outText.AssignCString("");
            return 0;
        }
    }
    return TSelectionItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
}

bool TPlanetItem::GetCellCheck(uint32_t columnId) const
{
    if (columnId != kOrbit && columnId != kCelestialPaths && columnId != kLocalPaths)
        return TSelectionItem::GetCellCheck(columnId);
    if (columnId == kOrbit ? !CanShowOrbit() : !CanShowPath())
        return false;
    TDynamicPlanet* body = GetDynamicPlanet();
    if (body == nullptr)
        return false;
    if (columnId == kOrbit)
        return body->GetOrbitSwitch().IsOn();
    return columnId == kCelestialPaths ? body->IsPathShown(false) : body->IsLocalPathShown(false);
}

void TPlanetItem::SetCellCheck(uint32_t columnId, bool value)
{
    if (columnId != kOrbit && columnId != kCelestialPaths && columnId != kLocalPaths) {
        TSelectionItem::SetCellCheck(columnId, value);
        return;
    }
    TDynamicPlanet* body = GetDynamicPlanet();
    TSituation* situation = GetSituation();
    if (body == nullptr || situation == nullptr || (columnId == kOrbit ? !CanShowOrbit() : !CanShowPath()))
        return;
    bool orbit = body->GetOrbitSwitch().IsOn();
    bool sky = body->IsPathShown(false);
    bool horizon = body->IsLocalPathShown(false);
    bool& changed = columnId == kOrbit ? orbit : (columnId == kCelestialPaths ? sky : horizon);
    if (changed == value)
        return; // already so: no value list
    changed = value;
    auto list = std::make_unique<TValueList>(true, 2);
    list->SetStringRes(kValueKeys, kOrbitSettingsKey, LStr255("Yes"), false);
    list->SetStringRes(kValueKeys, kOtherBodiesStayKey, LStr255("No"), false);
    body->WriteOrbitSettings(*list, orbit, sky, horizon);
    situation->ApplyValues(list, true, false, true);
}

double TPlanetItem::GetSizeSliderValue() const
{
    TDynamicPlanet* body = GetDynamicPlanet();
    if (body == nullptr)
        return 0.0;
    const double factor = body->GetSizeFactor();
    if (std::isnan(factor) || factor <= 0.0)
        return 0.0;
    return std::min(factor / kLargestSizeFactor, 1.0);
}

void TPlanetItem::SetSizeSliderValue(double value)
{
    if (TDynamicPlanet* body = GetDynamicPlanet()) {
        const double fraction = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
        body->SetSizeFactor(fraction * kLargestSizeFactor);
    }
    if (TSituation* situation = GetSituation())
        if (auto* scene = dynamic_cast<TScene*>(situation->GetScene()))
            scene->RedrawAllScenes(true);
    if (mBrowser != nullptr)
        mBrowser->PrepareDrawing();
}

double TPlanetItem::SliderValueAt(const TRect16& cell, const TPoint16& pointer)
{
    int32_t left = cell.left;
    int32_t right = cell.right;
    int32_t away = 0;
    if (pointer.v > cell.bottom)
        away = pointer.v - cell.bottom;
    else if (pointer.v < cell.top)
        away = cell.top - pointer.v;
    left -= away;
    right += away;
    if (pointer.h < left)
        return 0.0;
    if (pointer.h > right || right <= left)
        return 1.0;
    return double(pointer.h - left) / double(right - left);
}

void TPlanetItem::DrawCell(uint32_t columnId, bool selected, const TRect16& rect)
{
    switch (columnId) {
    case kOrbit:
    case kCelestialPaths:
    case kLocalPaths: {
        if (!HasCell(columnId))
            return;
        const bool active = mBrowser != nullptr && mBrowser->IsActiveAndVisible();
        TRect16 box = rect;
        box.bottom = int16_t(box.top + (mBrowser != nullptr ? mBrowser->mRowHeight : 20));
        DrawThemePrimitive(box, kThemeKindCheckBox,
                           SThemeButtonInfo{uint16_t(GetCellCheck(columnId) ? 1 : 0), active ? 1u : 8u, 0}, nullptr,
                           nullptr, nullptr, nullptr);
        return;
    }
    case kSizeSlider: {
        TRect16 track = rect;
        track.top = int16_t(track.top + 3);
        DrawSliderImage(track, GetSizeSliderValue());
        return;
    }
    case kContextPopup:
        if (IsGroupRow())
            return;
        break;
    default:
        break;
    }
    TSelectionItem::DrawCell(columnId, selected, rect);
}

int32_t TPlanetItem::ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point, int16_t modifiers)
{
    if (columnId == kContextPopup && IsGroupRow())
        return kPlainClick;
    if (columnId != kSizeSlider || mBrowser == nullptr)
        return TSelectionItem::ClickCell(columnId, cellRect, point, modifiers);
    // Follows the mouse until the button is up, the browser's window goes or the mouse cannot be
    // polled (a failed poll counts as a release).
    TPoint16 mouse = point;
    uint16_t state = kMouseStillDown;
    if (gOS.PollMouse(mBrowser, mouse, state) != 0)
        state = kMouseReleased;
    double shown = GetSizeSliderValue();
    while (state == kMouseStillDown && mBrowser != nullptr && mBrowser->GetOwnerWindow() != nullptr) {
        SetSizeSliderValue(SliderValueAt(cellRect, mouse));
        if (GetSizeSliderValue() != shown) {
            shown = GetSizeSliderValue();
            DrawCell(kSizeSlider, false, cellRect);
        }
        if (gOS.PollMouse(mBrowser, mouse, state) != 0)
            state = kMouseReleased;
    }
    SetSizeSliderValue(GetSizeSliderValue());
    SendSizeSettings();
    NotifyBrowser(0);
    return kPlainClick;
}

void TPlanetItem::SendSizeSettings()
{
    // The console editions tell the dome renderer the sizes: this body's always, its children's
    // where they are enlarged.
    const TProduct* product = GetProduct(false);
    TDynamicPlanet* body = GetDynamicPlanet();
    TSituation* situation = GetSituation();
    if (product == nullptr || !product->IsDomeController() || body == nullptr || situation == nullptr ||
        situation->GetScene() == nullptr)
        return;
    const SituationServices& services = GetSituationServices();
    if (!services.sendDomeState)
        return;
    TValueList settings(true, 2);
    int32_t counter = 1;
    body->WriteSizeSettings(counter, settings, true);
    services.sendDomeState(situation, settings, false);
}

bool TPlanetItem::HasCellChanged(uint32_t columnId)
{
    if (IsGroupRow())
        return false;
    switch (columnId) {
    case kDistance:
    case kConstellation:
    case kIllumination:
    case kMagnitude:
    case kSize:
        return RefreshCachedText(columnId);
    default:
        return TSelectionItem::HasCellChanged(columnId);
    }
}
