// The options browser: its row heights, its resize, its selection, its row background and the
// rows the options add; the row order.

#include "ui/options/TOptionsBrowser.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/options/TOptionItem.h"
#include "ui/options/TOptionObjectItem.h"
#include "ui/themes/ThemeColours.h"

#include <cstdint>

namespace {

constexpr int32_t kCheckBoxMetric = 51;
constexpr int16_t kLabelsWidest = 85;
constexpr int16_t kNarrowBrowser = 300;

} // namespace

TOptionsBrowser::TOptionsBrowser(LStream* stream) : TDataBrowser(stream)
{
    mPerRowHeights = true;
    mAnimateDisclosure = false;
}

LRegisteredObject* TOptionsBrowser::CreateFromStream(LStream* stream) { return new TOptionsBrowser(stream); }

int16_t TOptionsBrowser::GetLabelsMinimum() const
{
    int32_t metric = 17;
    GetThemeMetric(kCheckBoxMetric, &metric);
    return int16_t(metric + 2 * mCellPaddingH);
}

void TOptionsBrowser::ResizeBy(int16_t widthChange, int16_t heightChange, bool refresh)
{
    LView::ResizeBy(widthChange, heightChange, refresh);
    if (widthChange == 0)
        return;
    const int16_t minimum = GetLabelsMinimum();
    TColumnInfo* name = FindColumn(kOptionNameColumn);
    if (name == nullptr)
        return;
    TColumnInfo* labels = FindColumn(kOptionLabelsColumn);
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    int32_t rest = widthChange;
    if (labels != nullptr) {
        const int32_t current = labels->GetEffectiveWidth();
        int32_t step = 0;
        if (widthChange > 0 && width >= kNarrowBrowser - minimum)
            step = current + widthChange > kLabelsWidest ? kLabelsWidest - current : widthChange;
        else if (widthChange < 0 && width < kNarrowBrowser)
            step = current + widthChange < minimum ? minimum - current : widthChange;
        if (step != 0) {
            labels->SetWidth(int16_t(current + step));
            rest -= step;
        }
    }
    if (rest != 0)
        name->SetWidth(int16_t(name->GetEffectiveWidth() + rest));
}

void TOptionsBrowser::SelectRow(TDataBrowserItem*)
{
    if (TDataBrowserItem* selected = GetSelectedRow())
        DeselectRow(selected);
}

void TOptionsBrowser::DrawRowBackground(const TRect16& rect, int32_t)
{
    StColourSaver saver;
    if (ThemeUsesAlternateColours()) {
        FillRectWithThemeColour(rect);
        return;
    }
    SetThemeBackground(IsActiveAndVisible() ? 7 : 8, 32, true);
    TCorvaneGDI::Instance().EraseRect(FRect(rect));
}

void TOptionsBrowser::AddSettingRow(std::unique_ptr<OptionSettingRow> row, void* parentRow)
{
    if (!row)
        return;
    auto* parent = static_cast<TOptionItem*>(parentRow);
    LayerSituation* situation = parent != nullptr ? parent->GetSituation() : nullptr;
    auto* item = new TSettingRowItem(std::move(row), situation);
    AddRow(item, parent);
}

LListener* TOptionsBrowser::AddOptionRow(int32_t rowID, LayerSituation* situation, TOptions* options,
                                         int32_t sortOrder, void* parentRow)
{
    auto* item = new TOptionObjectItem(rowID, situation, options, sortOrder, true, true);
    AddRow(item, static_cast<TOptionItem*>(parentRow));
    return item;
}

// ---- TOptionItemComparator ----

int32_t TOptionItemComparator::CompareRows(const TOptionItem* a, const TOptionItem* b)
{
    if (a == b)
        return 0;
    const int32_t orderA = a != nullptr ? a->GetOrder() : 0;
    const int32_t orderB = b != nullptr ? b->GetOrder() : 0;
    if (orderA != orderB)
        return orderA < orderB ? -1 : 1;
    LStr255 nameA;
    LStr255 nameB;
    if (a != nullptr)
        a->GetName(nameA);
    if (b != nullptr)
        b->GetName(nameB);
    nameA.MakeUpper();
    nameB.MakeUpper();
    const int16_t byName = LString::CompareBytes(nameA.Chars(), nameB.Chars(), nameA.Length(), nameB.Length());
    if (byName != 0)
        return byName < 0 ? -1 : 1;
    // The same order and name: the row at the higher address first, so that two rows never tie.
    const auto addressA = reinterpret_cast<uintptr_t>(a);
    const auto addressB = reinterpret_cast<uintptr_t>(b);
    return addressB > addressA ? 1 : -1;
}

int32_t TOptionItemComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const auto* a = dynamic_cast<const TOptionItem*>(*static_cast<TDataBrowserItem* const*>(item1));
    const auto* b = dynamic_cast<const TOptionItem*>(*static_cast<TDataBrowserItem* const*>(item2));
    return CompareRows(a, b);
}
