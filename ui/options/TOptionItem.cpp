// The option rows' shared drawing, checks, hover, remembered expanded state and child filling,
// and the group headings.

#include "ui/options/TOptionItem.h"

#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "framework/product/TProduct.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLayer.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/OptionsPanel.h"
#include "layers/options/TOptions.h"
#include "layers/scene/LayerScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "ui/browser/BrowserRowDrawing.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/options/TGoPopupHelper.h"
#include "ui/themes/ThemeColours.h"

namespace {

constexpr int16_t kGroupTitles = 10167;
constexpr int16_t kExpandedKeyPrefix = 47;
constexpr int16_t kColumnTitles = 10155;
constexpr int16_t kLabelsCaption = 16;
constexpr int32_t kCheckBoxMetric = 51;
constexpr int16_t kActiveBandImage = 7;
constexpr int16_t kInactiveBandImage = 8;
constexpr int16_t kInfoImage = 11;
constexpr int16_t kRowTextFont = 3;

OptionRowStateProvider sStateProvider = nullptr;

TValueList* StateList()
{
    return sStateProvider != nullptr ? sStateProvider() : nullptr;
}

void DrawCheckBox(const TRect16& rect, bool checked, bool active)
{
    DrawSmallCheckBox(rect, checked, active ? 1u : 8u);
}

} // namespace

void SetOptionRowStateProvider(OptionRowStateProvider provider) { sStateProvider = provider; }
OptionRowStateProvider GetOptionRowStateProvider() { return sStateProvider; }

TButtonImage* GetDisclosureImage(bool active)
{
    LStr255 name;
    return GetInterfaceImageTexture(active ? kActiveBandImage : kInactiveBandImage, name);
}

TButtonImage* GetInfoButtonImage()
{
    LStr255 name;
    return GetInterfaceImageTexture(kInfoImage, name);
}

int16_t GetInfoColumnWidth()
{
    TButtonImage* icon = GetInfoButtonImage();
    const int16_t width = icon != nullptr && icon->IsValid() ? icon->GetOriginalSize().h : 0;
    return int16_t(width + 10);
}

void CollectSituationOptions(LayerSituation* situation, TArray<TOptions*>& outOptions)
{
    if (situation == nullptr)
        return;
    if (auto* sky = dynamic_cast<TSituation*>(situation)) {
        for (TOptions* options : sky->GetOptionsList())
            if (options != nullptr)
                outOptions.AddItem(options);
        return;
    }
    for (int32_t i = 1; i <= situation->CountLayers(); ++i)
        if (TLayer* layer = situation->GetLayerAt(i))
            layer->CollectOptions(outOptions);
}

// ---- TOptionItem ----

TOptionItem::TOptionItem(int32_t groupID, LayerSituation* situation, int32_t order)
    : TDataBrowserItem(true), mOrder(order), mSituation(situation), mGroupID(groupID)
{
    int32_t size = 17;
    GetThemeMetric(kCheckBoxMetric, &size);
    mCheckBoxSize = size;
}

TRect16 TOptionItem::FirstLine(const TRect16& rect) const
{
    const int16_t rowHeight = mBrowser != nullptr ? mBrowser->mRowHeight : 20;
    const int16_t padding = mBrowser != nullptr ? mBrowser->mCellPaddingV : 2;
    TRect16 line = rect;
    line.bottom = int16_t(line.top + rowHeight - 2 * padding);
    return line;
}

bool TOptionItem::BrowserActive() const
{
    return mBrowser != nullptr && mBrowser->IsActiveAndVisible();
}

void TOptionItem::RedrawScene()
{
    LayerScene* scene = nullptr;
    if (auto* sky = dynamic_cast<TSituation*>(mSituation))
        scene = dynamic_cast<LayerScene*>(sky->GetScene());
    else if (mSituation != nullptr)
        scene = mSituation->GetLayerScene();
    if (scene != nullptr)
        scene->ForceRedraw();
}

bool TOptionItem::DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow)
{
    if (mParent != nullptr)
        return TDataBrowserItem::DrawCellBackground(rect, active, outDrewWholeRow);
    outDrewWholeRow = false;
    TRect16 band = rect;
    band.bottom = int16_t(band.top + GetRowHeight(rect));
    if (TButtonImage* image = GetDisclosureImage(active))
        image->DrawInRect(band, 0, 1.0f);
    return true;
}

bool TOptionItem::HasCell(uint32_t columnId) const
{
    if (columnId == kOptionInfoColumn || columnId == kOptionBrightnessColumn)
        return false;
    if (columnId == kOptionLabelsColumn)
        return HasLabelOption();
    return true;
}

void TOptionItem::DrawCell(uint32_t columnId, bool, const TRect16& rect)
{
    const TRect16 line = FirstLine(rect);
    TRect16 text = line;
    if (columnId == kOptionNameColumn) {
        if (HasCheckBox()) {
            DrawCheckBox(line, IsOn(), BrowserActive() && IsEnabled());
            text.left = int16_t(text.left + mCheckBoxSize + 10);
        }
        text.top = int16_t(text.top + 1);
        LStr255 name;
        GetDisplayName(name);
        StColourSaver saver;
        ApplyRowTextColour();
        DrawThemeText(name, text, kRowTextFont, BrowserActive() ? 1 : 8, 0, true, 1);
    } else if (columnId == kOptionLabelsColumn && HasLabelOption()) {
        DrawCheckBox(line, IsLabelOn(), BrowserActive() && IsOn());
        text.top = int16_t(text.top + 1);
        text.left = int16_t(text.left + mCheckBoxSize + 5);
        StColourSaver saver;
        ApplyRowTextColour(); // the caption in the name's colour, readable on every theme
        if (text.right > text.left)
            DrawThemeText(LStr255(kColumnTitles, kLabelsCaption), text, kRowTextFont, BrowserActive() ? 1 : 8, 0,
                          true, 1);
    }
}

void TOptionItem::ApplyRowTextColour() const
{
    if (mParent == nullptr) {
        RGBColor colour{};
        GetThemeColour(colour);
        TCorvaneGDI::Instance().SetForeColour(colour);
    } else {
        ApplyAlternateThemeTextColour();
    }
}

void TOptionItem::MakeExpandedKey(LStr255& outKey) const
{
    outKey = LStr255(kGroupTitles, kExpandedKeyPrefix);
    LStr255 name;
    GetName(name);
    outKey.AppendString(name); // LStr255 keeps at most 255 bytes: longer keys are cut
}

void TOptionItem::Notify(int32_t code)
{
    TValueList* list = StateList();
    if (code == kRowAdded) {
        if (list != nullptr) {
            LStr255 key;
            MakeExpandedKey(key);
            list->mState = false;
            bool expanded = true;
            if (list->GetBool(key, expanded))
                SetExpanded(expanded);
        }
    } else if (code == kRowExpanded) {
        AddChildRows();
        if (list != nullptr) {
            LStr255 key;
            MakeExpandedKey(key);
            list->mState = true;
            list->SetBool(key, true, false);
        }
    } else if (code == kRowCollapsed) {
        if (list != nullptr) {
            LStr255 key;
            MakeExpandedKey(key);
            list->mState = true;
            list->SetBool(key, false, false);
        }
    } else {
        TDataBrowserItem::Notify(code);
    }
}

bool TOptionItem::GetCellCheck(uint32_t columnId) const
{
    if (columnId == kOptionNameColumn)
        return HasCheckBox() && IsOn();
    if (columnId == kOptionLabelsColumn)
        return HasLabelOption() && IsLabelOn();
    return false;
}

void TOptionItem::SetCellCheck(uint32_t columnId, bool value)
{
    if (columnId == kOptionNameColumn) {
        // A quick second click on the box switches again instead of counting as a double click.
        LPane::ResetClickState();
        SetOn(value);
        RedrawScene();
    } else if (columnId == kOptionLabelsColumn) {
        if (!IsOn() || IsLabelOn() == value)
            return;
        SetLabelOn(value);
        RedrawScene();
    }
}

void TOptionItem::Activate(const TPoint16& point) { MouseWithin(point); }

void TOptionItem::MouseWithin(const TPoint16& point)
{
    bool hovered = false;
    if (RedrawsOnHover() && CanOpenOptions() && BrowserActive() && IsEnabled()) {
        TRect16 cell{};
        const TColumnInfo* column = mBrowser->FindCellAt(this, point, cell);
        if (column == nullptr)
            return;
        if (column->mID == kOptionNameColumn) {
            GetCellContentRect(column, GetLevel(), cell);
            hovered = HasCheckBox() ? point.h > cell.left + mCheckBoxSize + 10 : true;
        }
    }
    if (hovered != mHovered) {
        mHovered = hovered;
        NotifyBrowser(0);
    }
}

bool TOptionItem::IsColumnEditable(uint32_t columnId) const
{
    if (columnId == kOptionNameColumn && mHovered)
        return false;
    return TDataBrowserItem::IsColumnEditable(columnId);
}

void TOptionItem::AddChildRows()
{
    if (mChildren != nullptr && mChildren->GetCount() > 0)
        return;
    if (mBrowser == nullptr)
        return;
    auto* browser = dynamic_cast<OptionsBrowser*>(mBrowser);
    if (browser == nullptr)
        return;
    const int32_t group = GetGroupID();
    ForEachSituationOptions(mSituation, [&](TOptions* options) {
        options->AddBrowserRows(mSituation, *browser, group, this);
    });
}

void TOptionItem::GetDisplayName(LString& outName) const
{
    GetName(outName);
    const TLanguageTranslator* translator = GetLayerTranslator();
    if (translator == nullptr)
        return;
    const LStr255 name(outName);
    LStr255 translated;
    if (translator->Translate(LStr255(int16_t(10093), int16_t(27)), name, translated))
        outName = translated;
}

void TOptionItem::GetName(LString& outName) const { outName.AssignCString(""); }

// ---- TGroupItem ----

TGroupItem::TGroupItem(int32_t groupID, LayerSituation* situation, const LString& title, int32_t order)
    : TOptionItem(groupID, situation, order), mTitle(title)
{
}

bool GroupRowsOfferGoPopups()
{
    const TProduct* product = GetProduct(false);
    return product == nullptr || !product->IsDomeEdition();
}

void TGroupItem::DrawCell(uint32_t columnId, bool selected, const TRect16& rect)
{
    if (columnId != kOptionInfoColumn) {
        TOptionItem::DrawCell(columnId, selected, rect);
        return;
    }
    const TRect16 line = FirstLine(rect);
    if (!GroupRowsOfferGoPopups())
        return;
    TButtonImage* icon = GetInfoButtonImage();
    if (icon == nullptr || !icon->IsValid())
        return;
    const TPoint16 size = icon->GetOriginalSize();
    TRect16 place{};
    place.right = line.right;
    place.left = int16_t(line.right - size.h);
    place.top = int16_t(line.top + (line.bottom - line.top - size.v) / 2);
    place.bottom = int16_t(place.top + size.v);
    icon->DrawInRect(place, 0x102, 1.0f);
}

int32_t TGroupItem::ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point, int16_t modifiers)
{
    if (columnId != kOptionInfoColumn)
        return TDataBrowserItem::ClickCell(columnId, cellRect, point, modifiers);
    // Without the saved-views code there is no document to read into: nothing opens.
    if (!GroupRowsOfferGoPopups() || !GetGoPopupServices().open || mBrowser == nullptr)
        return -1;
    LStr255 title;
    GetName(title);
    {
        TGoPopupHelper popup(true, title, mSituation, *this);
        popup.Popup(mBrowser, TPoint16{int16_t(cellRect.top + 4), cellRect.right});
    }
    mBrowser->Refresh();
    return -1;
}
