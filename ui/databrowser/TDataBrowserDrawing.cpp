// Drawing the browser: the full redraw clipped to the update area (row bands, the rows' own
// backgrounds, every shown cell, the whole-row pass and the empty area below the rows), the row
// backgrounds with alternating colours, the sort band and night mode, and the update of one
// column whose values changed, which walks the rows as the full redraw does.

#include "ui/databrowser/TDataBrowser.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/ThemePrimitive.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "ui/themes/ThemeColours.h"

#include <algorithm>

namespace {

constexpr int16_t kThemeTextColourList = 22;
constexpr int16_t kPlainBackground = 10;
constexpr int16_t kSortBandBackground = 9;
constexpr int16_t kCellFont = 3;

// Clips the port to a local rectangle within its clip until the saver ends.
class StLocalClip {
public:
    explicit StLocalClip(const TRect16& local)
    {
        RgnHandle box = NewRgn();
        SetRectRgn(box, local.left, local.top, local.right, local.bottom);
        SectRgn(box, mSaved.Current(), box);
        SetClip(box);
        DisposeRgn(box);
        TCorvaneGDI::Instance().ApplyPortClip();
    }

private:
    struct Saved {
        Saved() : clip(NewRgn()) { GetClip(clip); }
        ~Saved()
        {
            SetClip(clip);
            DisposeRgn(clip);
            TCorvaneGDI::Instance().ApplyPortClip();
        }
        RgnHandle Current() const { return clip; }
        RgnHandle clip;
    } mSaved;
};

bool Meets(const TRect32& a, const TRect32& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

void DrawDisclosureButton(const TRect16& rect, bool expanded, bool active)
{
    SThemeRequest request;
    request.value = expanded ? 1 : 0;
    request.state = active ? 1 : 8;
    SThemeContext context;
    context.active = active;
    DrawThemePrimitive(kThemePrimitiveDisclosureTriangle, rect, request, context);
}

void SetPlainTextColour() { SetThemeTextColour(kThemeTextColourList, 32, true); }

} // namespace

void TDataBrowser::DrawSelf()
{
    RgnHandle update = GetLocalUpdateRegion();
    Rect box{};
    if (update != nullptr) {
        GetRegionBounds(update, &box);
        DisposeRgn(update);
    } else {
        TRect16 frame{};
        GetFrameInLocal(frame);
        box = Rect{frame.top, frame.left, frame.bottom, frame.right};
    }
    const TRect16 localBox{box.top, box.left, box.bottom, box.right};
    StColourSaver colours;
    StLocalClip clip(localBox);
    SetPlainTextColour();

    TRect32 rowRect;
    GetImageRect(rowRect, true);
    TRect32 updateRect;
    LocalToImageRect(localBox, updateRect);
    if (rowRect.right > updateRect.right)
        rowRect.right = updateRect.right;
    int32_t index = 0;
    DrawRows(&mRows, rowRect, updateRect, index);

    // The empty area below the rows: nothing when the walk stopped below the update area.
    if (rowRect.top < updateRect.bottom) {
        TRect32 empty{std::max(rowRect.top, updateRect.top), updateRect.left, updateRect.bottom,
                      updateRect.right};
        TRect16 local;
        ImageToLocalRect16(empty, local);
        DrawRowBackground(local, 0);
    }
}

bool TDataBrowser::DrawRows(TDataBrowserRows* rows, TRect32& ioRowRect, const TRect32& updateRect,
                            int32_t& ioIndex)
{
    if (rows == nullptr)
        return false;
    TRect16 frame{};
    GetFrameInLocal(frame);
    bool drewOne = false;
    for (ArrayIndexT i = 1; i <= rows->GetCount(); ++i) {
        TDataBrowserItem* row = (*rows)[i];
        const int16_t height = GetRowHeight(row, frame);
        ioRowRect.bottom = ioRowRect.top + height;
        if (Meets(ioRowRect, updateRect)) {
            TRect16 local;
            ImageToLocalRect16(ioRowRect, local);
            DrawRow(row, local, ioIndex);
            ++ioIndex;
            drewOne = true;
        } else {
            ++ioIndex;
            if (drewOne)
                return true;
        }
        ioRowRect.top += height;
        if (row->mAnimationHeight == 0 && row->IsExpanded() && row->mChildren != nullptr &&
            DrawRows(row->mChildren, ioRowRect, updateRect, ioIndex))
            return true;
        // A row of this list passed below the update area ends the walk.
        if (drewOne && ioRowRect.top >= updateRect.bottom)
            return true;
    }
    return false;
}

void TDataBrowser::DrawRow(TDataBrowserItem* row, const TRect16& rowRect, int32_t index)
{
    if (row == nullptr)
        return;
    const bool active = IsActiveAndVisible() && row->AcceptsHover();
    TRect16 frame{};
    GetFrameInLocal(frame);
    TRect16 band = rowRect;
    band.left = frame.left;
    band.right = frame.right;
    row->mDisplayIndex = index;
    DrawRowBackground(band, index);
    bool drewAll = false;
    row->DrawCellBackground(band, active, drewAll);
    if (drewAll)
        return;
    const bool selected = IsSelectedRow(row);
    const int16_t level = row->GetLevel();
    int32_t left = rowRect.left;
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i) {
        const TColumnInfo* column = mColumns[i];
        if (!column->mShown)
            continue;
        const int32_t width = column->GetEffectiveWidth();
        TRect16 cell{rowRect.top, int16_t(std::clamp<int32_t>(left, INT16_MIN, INT16_MAX)), rowRect.bottom,
                     int16_t(std::clamp<int32_t>(left + width, INT16_MIN, INT16_MAX))};
        TRect16 content = cell;
        row->GetCellContentRect(column, level, content);
        if (column->mID == mOutlineColumn && row->IsContainer()) {
            TRect16 button = rowRect;
            GetDisclosureRect(row, button);
            DrawDisclosureButton(button, row->IsExpanded(), active);
        }
        LStr255 text;
        int16_t font = kCellFont;
        int16_t truncation = 0;
        int16_t justification = column->mJustification;
        TRect16 textRect = content;
        if (row->GetCellText(column->mID, text, font, truncation, textRect, justification) == 0) {
            if (selected)
                TCorvaneGDI::Instance().SetForeColour(RGBColor{65535, 65535, 65535});
            else if (ThemeUsesAlternateColours())
                ApplyAlternateThemeTextColour();
            DrawThemeText(text, textRect, font, active ? 1 : 8, justification, true, truncation);
            row->DidDrawCellText(column->mID);
            if (selected)
                SetPlainTextColour();
        } else {
            row->DrawCell(column->mID, selected, content);
        }
        left += width;
        if (left > frame.right)
            break;
    }
    row->DrawCell(kEntireRowColumn, selected, band);
}

void TDataBrowser::DrawRowBackground(const TRect16& rect, int32_t index)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (ThemeUsesAlternateColours()) {
        FillRectWithThemeColour(rect);
        return;
    }
    if (mAlternatingColours && (index & 1) != 0) {
        StColourSaver saver;
        port.SetForeColour(mOddRowColour);
        port.PaintRect(FRect(rect));
    } else {
        StColourSaver saver;
        SetThemeBackground(kPlainBackground, 32, true);
        port.EraseRect(FRect(rect));
    }
    if (!mAlternatingColours && mSortColumn != 0) {
        TRect16 sortBand{};
        if (GetCellRect(nullptr, mSortColumn, sortBand)) {
            TRect16 both{std::max(sortBand.top, rect.top), std::max(sortBand.left, rect.left),
                         std::min(sortBand.bottom, rect.bottom), std::min(sortBand.right, rect.right)};
            if (both.left < both.right && both.top < both.bottom) {
                StColourSaver saver;
                SetThemeBackground(kSortBandBackground, 32, true);
                port.EraseRect(FRect(both));
            }
        }
    }
}

void TDataBrowser::UpdateColumn(uint32_t columnId, bool deferred)
{
    const TColumnInfo* column = FindColumn(columnId);
    if (!IsVisible() || column == nullptr || !column->mShown || !PrepareDrawing())
        return;
    TRect16 frame{};
    GetFrameInLocal(frame);
    StColourSaver colours;
    StLocalClip clip(frame);
    TRect32 rect;
    GetImageRect(rect, false);
    int32_t left = 0;
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i) {
        const TColumnInfo* each = mColumns[i];
        if (!each->mShown)
            continue;
        if (each == column)
            break;
        left += each->GetEffectiveWidth();
    }
    rect.left = left;
    rect.right = left + column->GetEffectiveWidth();
    if (!ImageRectIntersectsFrame(rect.left, rect.top, rect.right, rect.bottom))
        return;
    SetPlainTextColour();
    int32_t index = 0;
    DrawColumnCells(column, &mRows, rect, deferred, index);
}

bool TDataBrowser::DrawColumnCells(const TColumnInfo* column, TDataBrowserRows* rows,
                                   TRect32& ioRowRect, bool deferred, int32_t& ioIndex)
{
    if (rows == nullptr)
        return false;
    TRect16 frame{};
    GetFrameInLocal(frame);
    bool metFrame = false;
    for (ArrayIndexT i = 1; i <= rows->GetCount(); ++i) {
        TDataBrowserItem* row = (*rows)[i];
        const int16_t height = GetRowHeight(row, frame);
        ioRowRect.bottom = ioRowRect.top + height;
        if (row->CellChanged(column->mID)) {
            if (deferred) {
                RowNotification(row, nullptr, 0);
            } else if (!ImageRectIntersectsFrame(ioRowRect.left, ioRowRect.top, ioRowRect.right,
                                                 ioRowRect.bottom)) {
                if (metFrame)
                    return true;
            } else {
                metFrame = true;
                TRect16 cell;
                ImageToLocalRect16(ioRowRect, cell);
                const int16_t level = row->GetLevel(); // placed as the full redraw places it
                TRect16 content = cell;
                row->GetCellContentRect(column, level, content);
                const bool active = IsActiveAndVisible() && row->AcceptsHover();
                TRect16 background = cell;
                if (background.bottom - background.top > mRowHeight)
                    background.bottom = int16_t(background.top + mRowHeight);
                bool drewAll = false;
                if (!row->DrawCellBackground(background, active, drewAll))
                    DrawRowBackground(background, ioIndex);
                if (!drewAll) {
                    LStr255 text;
                    int16_t font = kCellFont;
                    int16_t truncation = 0;
                    int16_t justification = column->mJustification;
                    TRect16 textRect = content;
                    if (row->GetCellText(column->mID, text, font, truncation, textRect, justification) == 0) {
                        if (ThemeUsesAlternateColours())
                            ApplyAlternateThemeTextColour();
                        DrawThemeText(text, textRect, font, active ? 1 : 8, justification, true, truncation);
                        row->DidDrawCellText(column->mID);
                    } else {
                        row->DrawCell(column->mID, IsSelectedRow(row), content);
                    }
                }
            }
        }
        ++ioIndex;
        ioRowRect.top += height;
        // Children of an animating row are not shown, as in the full redraw.
        if (row->mAnimationHeight == 0 && row->IsExpanded() && row->mChildren != nullptr &&
            DrawColumnCells(column, row->mChildren, ioRowRect, deferred, ioIndex))
            return true;
    }
    return false;
}
