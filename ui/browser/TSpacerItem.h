#pragma once
// An empty row of a given height that separates blocks of rows in a browser (info, telescope,
// planner, events and calendar panels). It has no cells and takes no hover.

#include "ui/databrowser/TDataBrowserItem.h"

class TSpacerItem : public TDataBrowserItem
{
public:
    explicit TSpacerItem(int16_t height) : TDataBrowserItem(true), mHeight(height) {}
    int16_t GetRowHeight(const TRect16&) const override { return mHeight; }
    bool HasCell(uint32_t) const override { return false; }
    bool AcceptsHover() const override { return false; }
    int32_t GetCellText(uint32_t, LStr255&, int16_t&, int16_t&, TRect16&, int16_t&) override
    {
        return kPropertyNotSupported;
    }

private:
    int16_t mHeight;
};
