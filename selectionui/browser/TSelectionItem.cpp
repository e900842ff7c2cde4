#include "selectionui/browser/TSelectionItem.h"

#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionMessage.h"
#include "math/TPolar.h"
#include "selection/NameLookUps.h"
#include "selectionui/browser/TSelectionBrowser.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

using namespace selection_columns;

constexpr double kRowWithoutMagnitude = 99.0;
constexpr double kNoApparentSize = -999.0;
constexpr double kMetresPerAstronomicalUnit = 149597870660.0;
constexpr int16_t kRiseSetTemplates = 10199;
constexpr int32_t kConstellationField = 400;
constexpr int32_t kDistanceField = 1300;
constexpr int32_t kMagnitudeField = 2705;
constexpr int32_t kIlluminationField = 2911;
constexpr int16_t kDimmedTextColour = 2;
constexpr int16_t kListTextColour = 22;
constexpr int16_t kChildRowFont = 1;
constexpr int16_t kTopRowFont = 3;
constexpr int16_t kPopupDrop = 4; // the context menu opens this far below the cell's corner
constexpr int16_t kDescriptionExtra = 24;
constexpr int16_t kDescriptionLinesHeight = 14;
constexpr int16_t kDescriptionCharactersPerLine = 60;

// The cell text of a cache, cut to a cell's room.
void AssignCached(LStr255& outText, const std::string& cache)
{
    outText.AssignBytes(cache.data(), uint8_t(cache.size()));
}

std::string ToCache(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.Chars()),
                       std::min<size_t>(text.Length(), TSelectionItem::kMaxCellText));
}

} // namespace

SelectionRowServices& GetSelectionRowServices()
{
    static SelectionRowServices sServices;
    return sServices;
}

TSelectionItem::TSelectionItem(TSelection* object, bool ownsSelection, bool owned, SelectionSituation* nameSituation)
    : TDataBrowserItem(owned), mObject(object), mOwnsSelection(ownsSelection), mNameSituation(nameSituation)
{
    if (mObject != nullptr)
        mObject->AddListener(this);
}

TSelectionItem::~TSelectionItem()
{
    if (mObject != nullptr) {
        // An owned object's going-away message must not reach this row while it is half gone.
        mObject->RemoveListener(this);
        if (mOwnsSelection)
            delete mObject;
    }
}

TSelectionBrowser* TSelectionItem::GetSelectionBrowser() const
{
    return dynamic_cast<TSelectionBrowser*>(mBrowser);
}

TSituation* TSelectionItem::GetSituation() const
{
    const TSelectionBrowser* browser = GetSelectionBrowser();
    return browser != nullptr ? browser->GetSituation() : nullptr;
}

SelectionSituation* TSelectionItem::NameSituation() const
{
    if (TSituation* situation = GetSituation())
        return situation;
    return mNameSituation;
}

bool TSelectionItem::IsNearSurface() const
{
    const TSelectionBrowser* browser = GetSelectionBrowser();
    return browser != nullptr && browser->IsNearSurface();
}

void TSelectionItem::GetName(LString& outName) const
{
    outName.AssignCString("");
    if (mObject != nullptr)
        mObject->GetListName(outName, NameSituation(), false);
}

double TSelectionItem::GetMagnitude() const
{
    const double magnitude = mObject != nullptr ? mObject->GetMagnitude(NameSituation()) : kRowWithoutMagnitude;
    // No magnitude, or a damaged one, sorts last.
    return std::isfinite(magnitude) && magnitude > -99.0 && magnitude < kRowWithoutMagnitude ? magnitude
                                                                                            : kRowWithoutMagnitude;
}

double TSelectionItem::GetAltitude() const
{
    TSituation* situation = GetSituation();
    TPolar position{0.0, -std::numbers::pi / 2, 1.0};
    if (situation == nullptr || mObject == nullptr || !mObject->GetPosition(situation, 1, position))
        return -std::numbers::pi / 2;
    return position.latitude;
}

bool TSelectionItem::HasDescription()
{
    return mObject != nullptr && mObject->HasDescription(GetSituation());
}

// ---- The caches ----

bool TSelectionItem::NeedsRefresh(Stamp& stamp, TSituation*& outSituation)
{
    outSituation = GetSituation();
    if (outSituation == nullptr || mObject == nullptr)
        return false;
    // Compared for equality only: the counter may wrap.
    const auto counter = uint32_t(outSituation->GetChangeCounter());
    if (stamp.filled && stamp.counter == counter)
        return false;
    stamp.filled = true;
    stamp.counter = counter;
    return true;
}

void TSelectionItem::StoreText(std::string& cache, const LString& text)
{
    cache = ToCache(text);
}

void TSelectionItem::UpdateHorizonCoordinates()
{
    TSituation* situation = nullptr;
    if (!NeedsRefresh(mHorizonStamp, situation))
        return;
    mAltitudeText.clear();
    mAzimuthText.clear();
    mHorizon = TPolar{0.0, -std::numbers::pi / 2, 1.0};
    if (!mObject->GetPosition(situation, 1, mHorizon))
        return;
    situation->ApplyRefraction(1, mHorizon);
    LStr255 text;
    FormatDegrees(mHorizon.latitude, text, 0);
    StoreText(mAltitudeText, text);
    FormatDegrees(2.0 * std::numbers::pi - mHorizon.longitude, text, 0);
    StoreText(mAzimuthText, text);
}

void TSelectionItem::UpdateRiseTransitSet()
{
    TSituation* situation = nullptr;
    if (!NeedsRefresh(mRiseSetStamp, situation))
        return;
    SRiseTransitSet times;
    LStr255 rise;
    LStr255 transit;
    LStr255 set;
    mObject->GetRiseTransitSetDetails(situation, kRiseSetTemplates, times, rise, transit, set, true, false);
    mRiseTime = times.rise;
    mTransitTime = times.transit;
    mSetTime = times.set;
    StoreText(mRiseText, rise);
    StoreText(mTransitText, transit);
    StoreText(mSetText, set);
}

void TSelectionItem::InfoFieldText(Stamp& stamp, std::string& cache, int32_t fieldID)
{
    TSituation* situation = nullptr;
    if (!NeedsRefresh(stamp, situation))
        return;
    LStr255 text;
    mObject->GetInfoFieldValue(fieldID, situation, text, nullptr);
    StoreText(cache, text);
}

void TSelectionItem::UpdateIllumination() { InfoFieldText(mIlluminationStamp, mIlluminationText, kIlluminationField); }
void TSelectionItem::UpdateConstellation() { InfoFieldText(mConstellationStamp, mConstellationText, kConstellationField); }
void TSelectionItem::UpdateDistance() { InfoFieldText(mDistanceStamp, mDistanceText, kDistanceField); }
void TSelectionItem::UpdateMagnitude() { InfoFieldText(mMagnitudeStamp, mMagnitudeText, kMagnitudeField); }

void TSelectionItem::UpdateApparentSize()
{
    TSituation* situation = nullptr;
    if (!NeedsRefresh(mSizeStamp, situation))
        return;
    mSizeText.clear();
    const double size = mObject->GetApparentDiameter(situation);
    if (size == kNoApparentSize || !std::isfinite(size))
        return;
    LStr255 text;
    FormatAngleDecimalUnit(size, text, 2, true);
    StoreText(mSizeText, text);
}

void TSelectionItem::UpdateEquatorialCoordinates()
{
    TSituation* situation = nullptr;
    if (!NeedsRefresh(mEquatorialStamp, situation))
        return;
    mRightAscensionText.clear();
    mDeclinationText.clear();
    TPolar position{};
    if (!mObject->GetPosition(situation, 5, position))
        return;
    LStr255 text;
    FormatRightAscension(position.longitude, text, false);
    StoreText(mRightAscensionText, text);
    text.AssignCString("");
    FormatDeclination(position.latitude, text, false);
    StoreText(mDeclinationText, text);
}

// ---- Cells ----

int32_t TSelectionItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                                    TRect16& ioRect, int16_t& ioJustification)
{
    mLastCellDimmed = false;
    outText.AssignCString("");
    if (mObject == nullptr)
        return TDataBrowserItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
    TSituation* situation = GetSituation();
    const bool nearSurface = IsNearSurface();
    bool known = true;
    switch (columnId) {
    case kAltitude:
    case kAzimuth:
        if (situation != nullptr) {
            UpdateHorizonCoordinates();
            AssignCached(outText, columnId == kAltitude ? mAltitudeText : mAzimuthText);
            mLastCellDimmed = outText.Length() > 0 && nearSurface && mHorizon.latitude <= 0.0;
        }
        break;
    case kName:
        GetName(outText);
        if (!IsSortExempt()) {
            mAboveHorizon = true;
            if (nearSurface && situation != nullptr) {
                UpdateHorizonCoordinates();
                mAboveHorizon = mHorizon.latitude > 0.0;
            }
            mLastCellDimmed = !mAboveHorizon;
        }
        break;
    case kType:
        mObject->GetTypeName(outText);
        break;
    case kSource:
        mObject->GetSourceName(outText);
        break;
    case kSemiMajorAxis:
        if (HasOrbitColumn()) {
            const double axis = mObject->GetOrbitValue(situation);
            if (std::isfinite(axis) && axis > 0.0)
                FormatDistance(axis * kMetresPerAstronomicalUnit, 3, outText, 1);
        }
        break;
    case kRise:
    case kTransit:
    case kSet:
        UpdateRiseTransitSet();
        AssignCached(outText, columnId == kRise ? mRiseText : (columnId == kTransit ? mTransitText : mSetText));
        break;
    case kRightAscension:
    case kDeclination:
        UpdateEquatorialCoordinates();
        AssignCached(outText, columnId == kRightAscension ? mRightAscensionText : mDeclinationText);
        break;
    case kIllumination:
        UpdateIllumination();
        AssignCached(outText, mIlluminationText);
        break;
    case kConstellation:
        UpdateConstellation();
        AssignCached(outText, mConstellationText);
        break;
    case kDistance:
        UpdateDistance();
        AssignCached(outText, mDistanceText);
        break;
    case kMagnitude:
        UpdateMagnitude();
        AssignCached(outText, mMagnitudeText);
        break;
    case kSize:
        UpdateApparentSize();
        AssignCached(outText, mSizeText);
        break;
    default:
        known = false;
        break;
    }
    if (!known)
        return TDataBrowserItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
    ioFont = mParent != nullptr ? kChildRowFont : kTopRowFont;
    if (mLastCellDimmed)
        SetThemeTextColour(kDimmedTextColour, 32, true);
    return 0;
}

void TSelectionItem::DidDrawCellText(uint32_t columnId)
{
    if (columnId == kAltitude || columnId == kName || columnId == kAzimuth)
        SetThemeTextColour(kListTextColour, 32, true);
}

bool TSelectionItem::HasCell(uint32_t columnId) const
{
    switch (columnId) {
    case kCelestialPaths:
    case kLocalPaths:
    case kOrbit:
    case kSemiMajorAxis:
        return false;
    case kInfo:
        return const_cast<TSelectionItem*>(this)->HasDescription();
    case kLogCount:
        return true;
    case kSelected:
        return CanSelect();
    default:
        return true;
    }
}

bool TSelectionItem::GetCellCheck(uint32_t columnId) const
{
    if (columnId == kOwnMark)
        return mOwnMark;
    if (columnId == kSelected && CanSelect()) {
        const TSituation* situation = GetSituation();
        return situation != nullptr && mObject != nullptr && situation->IsSelected(mObject);
    }
    return false;
}

void TSelectionItem::SetCellCheck(uint32_t columnId, bool value)
{
    if (columnId == kOwnMark) {
        if (!mOwnMarkEnabled || value == mOwnMark)
            return;
        mOwnMark = value;
        if (TSelectionBrowser* browser = GetSelectionBrowser()) {
            TSelectionItemMessage message(this);
            browser->BroadcastMessage(message);
        }
        return;
    }
    if (columnId == kSelected && CanSelect())
        SetSelectedOnSky(value);
}

void TSelectionItem::SetSelectedOnSky(bool value)
{
    TSituation* situation = GetSituation();
    if (situation == nullptr || mObject == nullptr)
        return;
    // The situation's own change messages must not come back to this row half way.
    const bool listening = mObject->HasListener(this);
    if (listening)
        mObject->RemoveListener(this);
    // Adds the object without clearing the others, or takes out only this object.
    situation->ChangeSelectionUndoable(mObject, !value, false);
    if (listening)
        mObject->AddListener(this);
}

bool TSelectionItem::RefreshCachedText(uint32_t columnId)
{
    // The cache of the column and its refresh.
    std::string* cache = nullptr;
    void (TSelectionItem::*refresh)() = nullptr;
    switch (columnId) {
    case kAltitude: cache = &mAltitudeText; refresh = &TSelectionItem::UpdateHorizonCoordinates; break;
    case kAzimuth: cache = &mAzimuthText; refresh = &TSelectionItem::UpdateHorizonCoordinates; break;
    case kRise: cache = &mRiseText; refresh = &TSelectionItem::UpdateRiseTransitSet; break;
    case kTransit: cache = &mTransitText; refresh = &TSelectionItem::UpdateRiseTransitSet; break;
    case kSet: cache = &mSetText; refresh = &TSelectionItem::UpdateRiseTransitSet; break;
    case kRightAscension: cache = &mRightAscensionText; refresh = &TSelectionItem::UpdateEquatorialCoordinates; break;
    case kDeclination: cache = &mDeclinationText; refresh = &TSelectionItem::UpdateEquatorialCoordinates; break;
    case kDistance: cache = &mDistanceText; refresh = &TSelectionItem::UpdateDistance; break;
    case kConstellation: cache = &mConstellationText; refresh = &TSelectionItem::UpdateConstellation; break;
    case kIllumination: cache = &mIlluminationText; refresh = &TSelectionItem::UpdateIllumination; break;
    case kMagnitude: cache = &mMagnitudeText; refresh = &TSelectionItem::UpdateMagnitude; break;
    case kSize: cache = &mSizeText; refresh = &TSelectionItem::UpdateApparentSize; break;
    default: return false;
    }
    if (cache->empty()) {
        (this->*refresh)();
        return !cache->empty();
    }
    const std::string before = *cache;
    (this->*refresh)();
    return before != *cache;
}

bool TSelectionItem::HasCellChanged(uint32_t columnId)
{
    switch (columnId) {
    case kName:
        if (!IsNearSurface() || GetSituation() == nullptr)
            return false;
        UpdateHorizonCoordinates();
        return mAboveHorizon != (mHorizon.latitude > 0.0);
    case kSelected:
        return true;
    case kDistance:
    case kConstellation:
    case kIllumination:
    case kMagnitude:
    case kSize:
        return false;
    default:
        return RefreshCachedText(columnId);
    }
}

bool TSelectionItem::Matches(const void* item) const
{
    if (item == this)
        return true;
    const auto* other = dynamic_cast<const TSelectionItem*>(static_cast<const TDataBrowserItem*>(item));
    return other != nullptr && other->mObject != nullptr && mObject != nullptr && other->mObject->IsEqual(*mObject);
}

void TSelectionItem::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != msg_SelectionDying || mBrowser == nullptr)
        return;
    // The object is going: this very row leaves the browser (another row of the same object
    // stays) and forgets the object, which it must not delete any more.
    if (mObject != nullptr)
        mObject->RemoveListener(this);
    mObject = nullptr;
    mOwnsSelection = false;
    LeaveBrowser(); // may delete this row
}

void TSelectionItem::LeaveBrowser()
{
    TDataBrowser* browser = mBrowser;
    TDataBrowserRows* list = mParent != nullptr ? mParent->mChildren : &browser->GetRows();
    if (list == nullptr)
        return;
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        if ((*list)[i] != this)
            continue;
        browser->EndInlineEditing();
        browser->DeselectRow(this);
        list->RemoveItemsAt(1, i);
        Notify(kRowRemoved); // deletes an owned row
        browser->UpdateImageSize(false);
        browser->RefreshPane();
        return;
    }
}

// ---- Clicks, drawing and notifications ----

void TSelectionItem::OpenContextMenu(const TRect16& cellRect, bool pluginItemsOnly, bool& outOpened)
{
    outOpened = false;
    const auto open = GetSelectionRowServices().openContextMenu;
    if (open == nullptr || mObject == nullptr)
        return;
    outOpened = open(*this, TPoint16{int16_t(cellRect.top + kPopupDrop), cellRect.left}, pluginItemsOnly);
}

int32_t TSelectionItem::ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point, int16_t modifiers)
{
    switch (columnId) {
    case kContextPopup: {
        if (GetSituation() == nullptr)
            return kPlainClick;
        bool opened = false;
        OpenContextMenu(cellRect, false, opened);
        return opened ? -1 : kPlainClick;
    }
    case kInfo:
        if (HasDescription()) {
            mDescriptionShown = !mDescriptionShown;
            if (mDescriptionShown && mDescriptionLength == 0 && mObject != nullptr) {
                const char* text = nullptr;
                int32_t length = 0;
                mObject->GetDescriptionTextC(GetSituation(), text, length);
                mDescriptionText = text;
                mDescriptionLength = text != nullptr && length > 0 ? length : 0;
            }
            mDescriptionWidth = -1;
            if (mBrowser != nullptr) {
                mBrowser->UpdateImageSize(true);
                mBrowser->RefreshPane();
            }
        }
        return kPlainClick;
    case kLogCount: {
        // The plug-ins' items for the object (the observing log's among them), even at 0.
        bool opened = false;
        OpenContextMenu(cellRect, true, opened);
        return opened ? -1 : kPlainClick;
    }
    default:
        return TDataBrowserItem::ClickCell(columnId, cellRect, point, modifiers);
    }
}

void TSelectionItem::ContextClick(const TPoint16& point, int16_t modifiers)
{
    TRect16 rowRect{};
    if (mContextPopupOnRightClick && mBrowser != nullptr && mBrowser->GetRowRect(this, rowRect))
        ClickCell(kContextPopup, rowRect, point, modifiers);
}

int16_t TSelectionItem::MeasureDescriptionHeight(int16_t width) const
{
    // Lines of the text wrapped at the width (a line holds about a character per 6 pixels).
    const int32_t perLine = std::max<int32_t>(kDescriptionCharactersPerLine * width / 360, 10);
    const int32_t lines = (mDescriptionLength + perLine - 1) / perLine;
    return int16_t(std::min<int32_t>(lines * kDescriptionLinesHeight, 2000));
}

int16_t TSelectionItem::GetRowHeight(const TRect16& frame) const
{
    const int16_t rowHeight = TDataBrowserItem::GetRowHeight(frame);
    if (!mDescriptionShown || mDescriptionLength == 0)
        return rowHeight;
    const int16_t width = int16_t(std::max(frame.right - frame.left - 20, 40));
    auto* self = const_cast<TSelectionItem*>(this);
    if (width != mDescriptionWidth) {
        self->mDescriptionWidth = width;
        self->mDescriptionHeight = int16_t(MeasureDescriptionHeight(width) + kDescriptionExtra);
    }
    return int16_t(rowHeight + mDescriptionHeight);
}

void TSelectionItem::DrawCell(uint32_t columnId, bool, const TRect16& rect)
{
    const TSelectionBrowser* browser = GetSelectionBrowser();
    const bool active = mBrowser != nullptr && mBrowser->IsActive() && mBrowser->IsVisible();
    const uint32_t state = active ? 1 : 8;
    TRect16 r = rect;
    r.bottom = int16_t(r.top + (mBrowser != nullptr ? mBrowser->mRowHeight : 20));
    switch (columnId) {
    case kSelected:
    case kOwnMark: {
        if (columnId == kSelected && !CanSelect())
            return;
        const bool ticked = GetCellCheck(columnId);
        const uint32_t boxState = columnId == kOwnMark && !mOwnMarkEnabled ? 8 : state;
        DrawThemePrimitive(r, kThemeKindCheckBox, SThemeButtonInfo{uint16_t(ticked ? 1 : 0), boxState, 0}, nullptr,
                           nullptr, nullptr, nullptr);
        return;
    }
    case kContextPopup: {
        LStr255 name;
        if (TButtonImage* arrow = GetPopupArrowTexture(active, name); arrow != nullptr && arrow->IsValid()) {
            const TPoint16 size = arrow->GetOriginalSize();
            const int16_t top = int16_t(r.top + (r.bottom - r.top - size.v) / 2);
            const int16_t left = int16_t(r.left + (r.right - r.left - size.h) / 2);
            arrow->DrawInRect(TRect16{top, left, int16_t(top + size.v), int16_t(left + size.h)}, 258, 1.0f);
        }
        return;
    }
    case kLogCount: {
        if (IsSortExempt() || mParent != nullptr || mObject == nullptr)
            return;
        const int32_t count = mObject->QueryLogEnclosures(GetSituation());
        LStr255 name;
        TButtonImage* icon = count > 0 ? GetLogIconTexture(name) : nullptr;
        if (icon == nullptr || !icon->IsValid())
            return;
        const TPoint16 size = icon->GetOriginalSize();
        const int16_t top = int16_t(r.top + (r.bottom - r.top - size.v) / 2);
        const TRect16 place{top, r.left, int16_t(top + size.v), int16_t(r.left + size.h)};
        icon->DrawInRect(place, 258, 1.0f);
        LStr255 number;
        number.AssignInteger(count);
        DrawThemeText(number, TRect16{int16_t(place.bottom - 10), place.right, int16_t(place.bottom + 10),
                                      int16_t(place.right + 20)},
                      kChildRowFont, int32_t(state), 0, true, 0);
        return;
    }
    case kInfo: {
        if (IsSortExempt() || !HasDescription())
            return;
        if (const auto* parent = dynamic_cast<const TSelectionItem*>(mParent); parent != nullptr && parent->IsContainerRow())
            return;
        LStr255 name;
        TButtonImage* button = GetInfoButtonTexture(active, name);
        if (button == nullptr || !button->IsValid())
            return; // no theme picture: the cell stays empty
        DrawThemeImageFrame(button, name, TRect16{int16_t(r.top + 2), r.left, int16_t(r.top + 15), int16_t(r.left + 12)},
                            258, state, uint16_t(mDescriptionShown ? 1 : 0), 12);
        return;
    }
    case kEntireRowColumn:
        if (mDescriptionShown && mDescriptionText != nullptr && mDescriptionLength > 0) {
            LStr255 text;
            text.AssignBytes(mDescriptionText, uint8_t(std::min<int32_t>(mDescriptionLength, 255)));
            const int16_t top = int16_t(rect.top + (mBrowser != nullptr ? mBrowser->mRowHeight : 20) + 12);
            DrawThemeText(text, TRect16{top, int16_t(rect.left + 10), rect.bottom, int16_t(rect.right - 10)},
                          kChildRowFont, int32_t(state), 0, false, 0);
        }
        return;
    default:
        (void)browser;
        return;
    }
}

void TSelectionItem::UpdateGraphPreview(bool selected)
{
    const TSelectionBrowser* browser = GetSelectionBrowser();
    TSituation* situation = GetSituation();
    const SelectionRowServices& services = GetSelectionRowServices();
    if (browser == nullptr || !browser->IsGraphPreview() || situation == nullptr || mObject == nullptr ||
        services.graphContains == nullptr || services.graphAdd == nullptr || services.graphRemove == nullptr)
        return;
    if (selected) {
        if (services.graphContains(*situation, *mObject))
            return; // graphed before: not this row's to take out later
        if (TSelection* copy = mObject->Clone()) {
            mAddedToGraph = true;
            services.graphAdd(*situation, copy);
        }
    } else if (mAddedToGraph) {
        services.graphRemove(*situation, *mObject);
        mAddedToGraph = false;
    }
}

void TSelectionItem::Notify(int32_t code)
{
    switch (code) {
    case kRowSelected:
        UpdateGraphPreview(true);
        break;
    case kRowDeselected:
        UpdateGraphPreview(false);
        break;
    case kRowDoubleClicked:
        if (mObject != nullptr) {
            TSituation* situation = GetSituation();
            SelectionSituation* names = NameSituation();
            TScene* scene = situation != nullptr ? dynamic_cast<TScene*>(situation->GetScene())
                                                 : (names != nullptr ? dynamic_cast<TScene*>(names->GetSelectionScene()) : nullptr);
            GoToFoundObject(scene, mObject);
        }
        break;
    case kRowDeleteRequested:
        // This row, not the first row of the same object.
        if (mBrowser != nullptr)
            LeaveBrowser();
        return;
    default:
        break;
    }
    TDataBrowserItem::Notify(code); // may delete this row
}
