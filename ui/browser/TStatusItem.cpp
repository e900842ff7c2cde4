// Status and separator rows: layout and drawing.

#include "ui/browser/TStatusItem.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/draw/ThemeDrawing.h"
#include "platform/powerplant/LException.h"
#include "ui/databrowser/TDataBrowser.h"

#include <cstring>
#include <new>

namespace {

constexpr int16_t kLineHeight = 22;

} // namespace

TStatusItem::TStatusItem(const LString& label, const LString& value, uint32_t divisor)
    : TDataBrowserItem(true), mLabel(label), mValue(value), mDivisor(divisor), mOneLine(true)
{
}

TStatusItem::TStatusItem(const LString& label, const SStatusTextBlock& block, uint32_t divisor)
    : TDataBrowserItem(true), mLabel(label), mDivisor(divisor), mOneLine(false)
{
    if (block.bytes == nullptr || block.count <= 0)
        return;
    mBlock.reset(new (std::nothrow) char[size_t(block.count)]);
    if (!mBlock)
        ThrowError(err_AssertFailed, "the status row's text could not be copied");
    std::memcpy(mBlock.get(), block.bytes, size_t(block.count));
    mBlockLength = block.count;
}

void TStatusItem::CalcLayout(const TRect16& frame)
{
    if (mBrowser == nullptr || !mBrowser->IsVisible())
        return;
    const int32_t width = frame.right - frame.left;
    // A divisor of 0 would divide by zero: it counts as 1.
    const int32_t boundary = width >= 0 ? int32_t(uint32_t(width) / (mDivisor != 0 ? mDivisor : 1u)) : 0;
    mLabelRect = TRect16{0, 10, kLineHeight, int16_t(boundary - 4)};
    mValueRect = TRect16{0, int16_t(boundary + 4), kLineHeight, int16_t(width - 10)};
    if (mOneLine) {
        mRowHeight = kLineHeight;
        return;
    }
    if (mBlockLength > 0) {
        ApplyThemeFont(1, -1);
        const int16_t height = MeasureTextBoxHeight(mBlock.get(), mBlockLength, int16_t(mValueRect.right - mValueRect.left));
        mRowHeight = height;
        mValueRect.bottom = int16_t(mValueRect.top + height);
    }
}

int16_t TStatusItem::GetRowHeight(const TRect16& frame) const
{
    // The height of a row is its last layout: asking lays it out again.
    const_cast<TStatusItem*>(this)->CalcLayout(frame);
    return mRowHeight;
}

void TStatusItem::DrawCell(uint32_t columnId, bool, const TRect16& rect)
{
    if (columnId != kEntireRowColumn)
        return;
    TRect16 label = mLabelRect;
    TRect16 value = mValueRect;
    label.top = int16_t(label.top + rect.top);
    label.bottom = int16_t(label.bottom + rect.top);
    value.top = int16_t(value.top + rect.top);
    value.bottom = int16_t(value.bottom + rect.top);
    const int32_t state = mBrowser != nullptr && mBrowser->IsActiveAndVisible() ? 1 : 8;
    DrawThemeText(mLabel, label, 2, state, -1, true, 0);
    if (mOneLine) {
        DrawThemeText(mValue, value, 1, state, 0, true, 0);
    } else if (mBlockLength != 0) {
        ApplyThemeFont(1, -1);
        DrawTextBox(mBlock.get(), mBlockLength, value, 0, false);
    }
}

void TSeparatorItem::PlaceRule(const TRect16& rect, int16_t thickness, int16_t& outV, int16_t& outLeft,
                               int16_t& outRight)
{
    int32_t v = rect.top + ((int32_t(rect.bottom - rect.top) - thickness) >> 1);
    if (v < rect.top || v > rect.bottom)
        v = rect.top;
    outV = int16_t(v);
    outLeft = rect.left + 10 > rect.right ? rect.left : int16_t(rect.left + 10);
    outRight = rect.right - 10 < rect.left ? rect.right : int16_t(rect.right - 10);
}

void TSeparatorItem::DrawCell(uint32_t columnId, bool, const TRect16& rect)
{
    if (columnId != kEntireRowColumn || mLineThickness <= 0)
        return;
    int16_t v = 0, left = 0, right = 0;
    PlaceRule(rect, mLineThickness, v, left, right);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPenSize(FPoint{float(mLineThickness), float(mLineThickness)});
    port.MoveTo(left, v);
    port.LineTo(right, v);
}
