// The rows bound to options objects: names, checks, the name button, the brightness slider and
// the description; the named rows and the adopted setting rows.

#include "ui/options/TOptionObjectItem.h"

#include "foundation/files/NamedTextFiles.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "framework/shell/TWindowsOS.h"
#include "layers/framework/LayerSituation.h"
#include "layers/options/TLabelOptions.h"
#include "layers/options/TOptions.h"
#include "platform/powerplant/TMessage.h"
#include "platform/win32/WinProcess.h"
#include "ui/controls/TNeoSlider.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>

namespace {

constexpr int16_t kNameButtonTexts = 10279;
constexpr int16_t kNameButtonItem = 2;
constexpr int16_t kExtraNameTexts = 10014;
constexpr int16_t kExtraNameItem = 31;
constexpr int16_t kThemeImageNames = 10174;
constexpr int16_t kDisclosureStripItem = 5;
constexpr int16_t kOptionKeys = 10091;
constexpr int16_t kChangedKey = 3;
constexpr int16_t kOnKey = 1;
constexpr int16_t kBrightnessKey = 5;
constexpr int16_t kLabelKeys = 10097;
constexpr int16_t kLabelsShownKey = 6;
constexpr int16_t kBrightnessUndoItem = 32;
constexpr int16_t kLabelsUndoItem = 55;
constexpr int32_t kOptionsChanged = 13000;
constexpr int32_t kLabelsChanged = 21;
constexpr int16_t kDescriptionFont = 1;

void PaneMouseLocation(LPane* pane, TPoint16& outPoint) { pane->GetMouseLocation(outPoint); }

bool PollButtonDown(LPane* pane, TPoint16& outMouse)
{
    TWindowsOS::SetPaneMouseLocation(PaneMouseLocation);
    uint16_t result = kMouseReleased;
    gOS.PollMouse(pane, outMouse, result);
    return result == kMouseStillDown;
}

bool Inside(const TPoint16& point, const TRect16& rect)
{
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top && point.v < rect.bottom;
}

// The program-wide texture of the disclosure strip, loaded on its first drawing.
TButtonImage* DisclosureStrip()
{
    static std::unique_ptr<TButtonImage> strip = MakeButtonImage();
    return strip.get();
}

TRect16 SliderRect(const TRect16& rect)
{
    TRect16 slider = rect;
    slider.top = int16_t(slider.top + 3);
    return slider;
}

} // namespace

void DrawTextButton(const LString& text, int16_t value, uint32_t state, const TRect16& rect)
{
    StColourSaver saver;
    TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
    TRect16 textRect{int16_t(rect.top + 1), int16_t(rect.left + 10), rect.bottom, int16_t(rect.right - 10)};
    ApplyThemeFont(kDescriptionFont, 0);
    LStr255 shown(text);
    TruncateStringToWidth(int16_t(textRect.right - textRect.left), shown);
    TPoint16 size{};
    MeasureThemeText(shown, kDescriptionFont, int32_t(state), false, size, nullptr);
    TRect16 frame{int16_t(rect.top - 2), rect.left, int16_t(rect.bottom + 1), int16_t(rect.left + size.h + 20)};
    SThemeButtonInfo info;
    info.state = state;
    info.value = value;
    info.adornment = 0;
    DrawThemePrimitive(frame, kThemeKindBevelButtonSmall, info, nullptr, nullptr, nullptr, nullptr);
    DrawThemeText(shown, textRect, kDescriptionFont, int32_t(state), 0, true, 0);
}

// ---- TOptionObjectItem ----

TOptionObjectItem::TOptionObjectItem(int32_t groupID, LayerSituation* situation, TOptions* options, int32_t order,
                                     bool mayOpenPanel, bool hasSlider)
    : TOptionItem(groupID, situation, order), mOptions(options),
      mLabelOptions(dynamic_cast<TLabelOptions*>(options)), mMayOpenPanel(mayOpenPanel), mHasSlider(hasSlider)
{
    if (mLabelOptions != nullptr)
        mLabelOptions->AddListener(this);
}

bool TOptionObjectItem::HasCell(uint32_t columnId) const
{
    if (columnId == kOptionInfoColumn)
        return const_cast<TOptionObjectItem*>(this)->HasDescription();
    if (columnId == kOptionBrightnessColumn)
        return HasBrightness();
    return TOptionItem::HasCell(columnId);
}

void TOptionObjectItem::MakeButtonText(LString& outText) const
{
    outText = LStr255(kNameButtonTexts, kNameButtonItem);
    LStr255 name;
    GetDisplayName(name);
    const uint8_t star = outText.Find("*", 1);
    if (star != 0)
        outText.Replace(star, 1, name.Chars(), name.Length());
}

void TOptionObjectItem::DrawCell(uint32_t columnId, bool selected, const TRect16& rect)
{
    const TRect16 line = FirstLine(rect);
    const uint32_t state = BrowserActive() && IsEnabled() ? 1u : 8u;
    if (columnId == kEntireRowColumn) {
        const char* text = nullptr;
        int32_t length = 0;
        if (!mDescriptionOpen)
            return;
        GetDescription(text, length);
        if (length == 0)
            return;
        TRect16 textRect{};
        TRect16 area{};
        GetDescriptionRects(textRect, area);
        const int16_t rowHeight = mBrowser != nullptr ? mBrowser->mRowHeight : 20;
        TRect16 box{int16_t(rect.top + rowHeight + 12), textRect.left, rect.bottom, textRect.right};
        ApplyThemeFont(kDescriptionFont, 0);
        DrawTextBox(text, length, box, 0, false);
    } else if (columnId == kOptionInfoColumn) {
        if (!HasDescription())
            return;
        const int16_t padding = mBrowser != nullptr ? mBrowser->mCellPaddingH : 7;
        const auto left = int16_t(rect.left - padding + 4);
        const auto top = int16_t(line.top + 2);
        const TRect16 image{top, left, int16_t(top + 13), int16_t(left + 12)};
        ResetPortDrawingState();
        const LStr255 name(kThemeImageNames, kDisclosureStripItem);
        DrawThemeImageFrame(DisclosureStrip(), name, image, 0x102, state, mDescriptionOpen ? 1 : 0, 12);
    } else if (columnId == kOptionNameColumn && mHovered) {
        LStr255 text;
        MakeButtonText(text);
        DrawTextButton(text, 0, state, line);
    } else if (columnId == kOptionBrightnessColumn) {
        if (HasBrightness())
            DrawSliderImage(SliderRect(rect), GetEffectiveBrightness());
    } else {
        TOptionItem::DrawCell(columnId, selected, rect);
    }
}

void TOptionObjectItem::TrackNameButton(const TRect16& rect, const LString& text, uint32_t state)
{
    bool inside = false;
    TPoint16 mouse{};
    while (PollButtonDown(mBrowser, mouse)) {
        mBrowser->GetMouseLocation(mouse);
        const bool now = Inside(mouse, rect);
        if (now != inside) {
            inside = now;
            DrawTextButton(text, inside ? 1 : 0, state, rect);
        }
        Sleep(1);
    }
    mBrowser->GetMouseLocation(mouse);
    inside = Inside(mouse, rect);
    NotifyBrowser(0);
    if (inside)
        OpenOptions();
}

double TOptionObjectItem::BrightnessAt(const TRect16& rect, const TPoint16& point)
{
    int32_t widen = 0;
    if (point.v > rect.bottom)
        widen = point.v - rect.bottom;
    else if (point.v < rect.top)
        widen = rect.top - point.v;
    const int32_t left = rect.left - widen;
    const int32_t right = rect.right + widen;
    if (point.h < left)
        return 0.0;
    if (point.h > right || right <= left)
        return 1.0;
    return double(point.h - left) / double(right - left);
}

void TOptionObjectItem::TrackSlider(const TRect16& rect)
{
    mOptions->GetEnabled().SetImmediately(true);
    double drawn = mOptions->GetBrightness();
    TPoint16 mouse{};
    while (PollButtonDown(mBrowser, mouse)) {
        mBrowser->GetMouseLocation(mouse);
        const double value = BrightnessAt(rect, mouse);
        mOptions->SetBrightness(value);
        if (value != drawn) {
            DrawSliderImage(SliderRect(rect), GetEffectiveBrightness());
            drawn = value;
        }
        Sleep(1);
    }
    CommitBrightness(mOptions->GetBrightness());
    NotifyBrowser(0);
}

int32_t TOptionObjectItem::ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point,
                                     int16_t modifiers)
{
    if (columnId == kOptionInfoColumn) {
        if (HasDescription()) {
            mDescriptionOpen = !mDescriptionOpen;
            if (mBrowser != nullptr) {
                mBrowser->UpdateImageSize(true);
                mBrowser->Refresh();
            }
        }
        return -1;
    }
    if (columnId == kOptionNameColumn) {
        if (!mHovered || mBrowser == nullptr)
            return -1;
        const uint32_t state = BrowserActive() && IsEnabled() ? 1u : 0u;
        TRect16 button = cellRect;
        if (mDescriptionOpen)
            button = FirstLine(cellRect);
        LStr255 text;
        MakeButtonText(text);
        if (Inside(point, button))
            DrawTextButton(text, 1, state, button);
        TrackNameButton(button, text, state);
        return -1;
    }
    if (columnId == kOptionBrightnessColumn) {
        if (HasBrightness() && mBrowser != nullptr)
            TrackSlider(cellRect);
        return -1;
    }
    return TOptionItem::ClickCell(columnId, cellRect, point, modifiers);
}

void TOptionObjectItem::GetDescriptionRects(TRect16& outText, TRect16& ioArea) const
{
    int16_t width = 0;
    int16_t height = 0;
    int16_t padding = 7;
    if (mBrowser != nullptr) {
        mBrowser->GetFrameSize(width, height);
        padding = mBrowser->mCellPaddingH;
    }
    ioArea.left = 10;
    ioArea.right = int16_t(width - padding);
    if (mBrowser != nullptr && mBrowser->GetOutlineColumn() == 0) {
        TRect16 name{};
        if (mBrowser->GetCellRect(nullptr, kOptionNameColumn, name))
            ioArea.left = int16_t(name.left + padding);
    }
    outText = ioArea;
    outText.left = int16_t(outText.left + 10);
    outText.right = int16_t(outText.right - 10);
    outText.top = int16_t(outText.top + 10);
    outText.bottom = int16_t(outText.bottom - 10);
}

bool TOptionObjectItem::HasDescription()
{
    const char* text = nullptr;
    int32_t length = 0;
    GetDescription(text, length);
    return length != 0;
}

void TOptionObjectItem::GetDescription(const char*& outText, int32_t& outLength)
{
    if (!mDescriptionLoaded) {
        // Looked for once, also when there is no file.
        mDescriptionLoaded = true;
        LStr255 name;
        GetName(name);
        ReadNamedTextFile(name, mDescription, mDescriptionLength);
    }
    outText = mDescription.get();
    outLength = mDescriptionLength;
}

int16_t TOptionObjectItem::GetRowHeight(const TRect16& frame) const
{
    const int16_t rowHeight = mBrowser != nullptr ? mBrowser->mRowHeight : 20;
    if (!mDescriptionOpen)
        return rowHeight;
    (void)frame;
    TRect16 text{};
    TRect16 area{};
    GetDescriptionRects(text, area);
    const auto width = int16_t(text.right - text.left);
    if (width != mDescriptionWidth) {
        mDescriptionWidth = width;
        const char* bytes = nullptr;
        int32_t length = 0;
        const_cast<TOptionObjectItem*>(this)->GetDescription(bytes, length);
        ApplyThemeFont(kDescriptionFont, 0);
        const int16_t padding = mBrowser != nullptr ? mBrowser->mCellPaddingV : 2;
        const int32_t extra = int32_t(MeasureTextBoxHeight(bytes, length, width)) + 2 * padding + 24;
        mDescriptionHeight = int16_t(std::min<int32_t>(extra, 30000));
    }
    return int16_t(std::min<int32_t>(rowHeight + mDescriptionHeight, 32767));
}

void TOptionObjectItem::GetName(LString& outName) const
{
    if (mOptions != nullptr)
        mOptions->GetLayerName(outName);
    else
        outName.AssignCString("");
}

void TOptionObjectItem::GetDisplayName(LString& outName) const
{
    TOptionItem::GetDisplayName(outName);
    if (mOptions == nullptr)
        return;
    LStr255 extra;
    mOptions->GetExtraName(extra);
    if (extra.Length() == 0)
        return;
    LStr255 suffix(kExtraNameTexts, kExtraNameItem);
    const uint8_t star = suffix.Find("*", 1);
    if (star != 0)
        suffix.Replace(star, 1, extra.Chars(), extra.Length());
    outName.AppendString(suffix);
}

bool TOptionObjectItem::IsOn() const { return mOptions != nullptr && mOptions->GetEnabled().GetState(); }

void TOptionObjectItem::SetOn(bool on)
{
    if (mOptions != nullptr)
        mOptions->SetOnUndoable(mSituation, on);
}

bool TOptionObjectItem::CanOpenOptions() const { return mMayOpenPanel && GetPanelID() != 0x7FFF; }

int16_t TOptionObjectItem::GetPanelID() const
{
    return mOptions != nullptr ? mOptions->GetPanelID() : int16_t(0x7FFF);
}

void TOptionObjectItem::OpenOptions()
{
    if (mOptions != nullptr)
        mOptions->OpenPanel(mSituation, GetPanelID());
}

bool TOptionObjectItem::IsLabelOn() const { return mLabelOptions != nullptr && mLabelOptions->GetLabelsShown(); }

void TOptionObjectItem::SetLabelOn(bool on)
{
    if (mLabelOptions == nullptr || mSituation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(mOptions->MakeKey(kOptionKeys, kChangedKey), true, false);
    values->SetBool(mOptions->MakeKey(kLabelKeys, kLabelsShownKey), on, false);
    mSituation->ApplyValuesUndoableByIds(std::move(values), 11000, kLabelsUndoItem);
}

void TOptionObjectItem::CommitBrightness(double value)
{
    if (mOptions == nullptr || mSituation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(mOptions->MakeKey(kOptionKeys, kChangedKey), true, false);
    values->SetBool(mOptions->MakeKey(kOptionKeys, kOnKey), mOptions->GetEnabled().GetState(), false);
    values->SetDouble(mOptions->MakeKey(kOptionKeys, kBrightnessKey), value, 1, 18, false);
    LStr255 undo;
    LStr255 redo;
    mOptions->MakeUndoTexts(kBrightnessUndoItem, undo, redo);
    mSituation->ApplyValuesUndoable(std::move(values), undo, redo);
}

double TOptionObjectItem::GetEffectiveBrightness() const
{
    return mOptions != nullptr ? mOptions->GetEnabled().GetLevel() * mOptions->GetBrightness() : 0.0;
}

void TOptionObjectItem::ListenToMessage(TMessage& message)
{
    const int32_t number = message.GetMessage();
    if (number == kOptionsChanged || number == kLabelsChanged)
        NotifyBrowser(0);
}

// ---- TCustomNameItem ----

TCustomNameItem::TCustomNameItem(int32_t groupID, LayerSituation* situation, TOptions* options, const LString& name,
                                 int32_t order, bool mayOpenPanel, bool hasSlider)
    : TOptionObjectItem(groupID, situation, options, order, mayOpenPanel, hasSlider), mName(name)
{
}

// ---- TSettingRowItem ----

TSettingRowItem::TSettingRowItem(std::unique_ptr<OptionSettingRow> row, LayerSituation* situation)
    : TOptionObjectItem(row->GetChildBranch(), situation, row->GetBoundOptions(), row->GetSortRank(), true,
                        row->HasBrightness()),
      mRow(std::move(row))
{
    if (mOptions != nullptr && mLabelOptions == nullptr)
        mOptions->AddListener(this);
}

void TSettingRowItem::GetName(LString& outName) const
{
    LStr255 label;
    mRow->GetLabel(label);
    outName = label;
}
