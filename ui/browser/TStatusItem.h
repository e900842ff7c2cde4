#pragma once
// Rows that present information rather than objects (the calendar panel lists a calendar's or an
// event's properties with them). `TStatusItem` shows a label right-justified in the left part of
// the row and beside it a one-line value or a block of text wrapped over as many lines as it
// needs, the row as high as the text. `TSeparatorItem` is a row of a given height across which
// a rule of a given thickness is drawn. Neither gives cell texts: both draw the whole row.

#include "ui/databrowser/TDataBrowserItem.h"

#include <cstdint>
#include <memory>

// A text block as the callers hand it: the address of the bytes and their count.
struct SStatusTextBlock {
    const void* bytes = nullptr;
    int32_t count = 0;
};

class TStatusItem : public TDataBrowserItem
{
public:
    // The one-line form.
    TStatusItem(const LString& label, const LString& value, uint32_t divisor);
    // The text-block form: the row keeps a copy of the bytes. A copy that cannot be made raises
    // the failed-check error and no row results.
    TStatusItem(const LString& label, const SStatusTextBlock& block, uint32_t divisor);

    int32_t GetCellText(uint32_t, LStr255&, int16_t&, int16_t&, TRect16&, int16_t&) override { return -1; }
    int16_t GetRowHeight(const TRect16& frame) const override;
    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;

    // Lays the row out for the frame; while the browser is hidden the last layout stays.
    void CalcLayout(const TRect16& frame);

    const TRect16& GetLabelRect() const { return mLabelRect; }
    const TRect16& GetValueRect() const { return mValueRect; }
    int32_t GetTextBlockLength() const { return mBlockLength; }

private:
    LStr255 mLabel;
    LStr255 mValue;
    uint32_t mDivisor;
    int16_t mRowHeight = 22;
    bool mOneLine;
    TRect16 mLabelRect{};
    TRect16 mValueRect{};
    std::unique_ptr<char[]> mBlock;
    int32_t mBlockLength = 0;
};

class TSeparatorItem : public TDataBrowserItem
{
public:
    TSeparatorItem(int16_t rowHeight, int16_t lineThickness)
        : TDataBrowserItem(true), mLineThickness(lineThickness), mRowHeight(rowHeight)
    {
    }

    int32_t GetCellText(uint32_t, LStr255&, int16_t&, int16_t&, TRect16&, int16_t&) override { return -1; }
    int16_t GetRowHeight(const TRect16&) const override { return mRowHeight; }
    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;

    // Where the rule goes in the row rectangle: its height and its two ends.
    static void PlaceRule(const TRect16& rect, int16_t thickness, int16_t& outV, int16_t& outLeft,
                          int16_t& outRight);

private:
    int16_t mLineThickness;
    int16_t mRowHeight;
};
