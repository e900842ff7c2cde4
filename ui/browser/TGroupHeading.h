#pragma once
// Group heading rows: a container row drawn as the theme's bar, 22 pixels tall across the
// browser, with its title in one column. `TGroupHeadingPopup` adds the popup icon (interface
// image 11) at the bar's right end, whose click pops the row's menu; `TGroupHeadingButton` adds a
// captioned button there, whose release over it runs the subclass's action. Both act in the
// browser's whole-row pass ('ENTI') only.

#include "ui/databrowser/TDataBrowserItem.h"

#include <cstdint>
#include <memory>

class TButtonImage;
class TPopupHelper;

class TGroupHeading : public TDataBrowserItem
{
public:
    TGroupHeading(const LString& title, uint32_t titleColumn);

    bool IsContainer() const override { return true; }
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation, TRect16& ioRect,
                        int16_t& ioJustification) override;
    bool DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow) override;
    int16_t GetRowHeight(const TRect16&) const override { return 22; }

    const LStr255& GetTitle() const { return mTitle; }

protected:
    // The browser's horizontal cell margin (7 without a browser).
    int16_t CellMargin() const;

    LStr255 mTitle;
    uint32_t mTitleColumn;
};

class TGroupHeadingPopup : public TGroupHeading
{
public:
    // Takes the helper over; it may be null.
    TGroupHeadingPopup(const LString& title, uint32_t titleColumn, TPopupHelper* helper);
    ~TGroupHeadingPopup() override;

    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;
    int32_t ClickCell(uint32_t columnId, const TRect16& rect, const TPoint16& point, int16_t modifiers) override;

    // Called after a click in the icon, before the menu pops; a subclass may make a new helper.
    virtual void PreparePopup() {}

    // The icon's rectangle at the right end of the row, centred vertically.
    TRect16 GetIconRect(const TRect16& row) const;

protected:
    TButtonImage* mPopupIcon = nullptr; // program-wide; not owned
    int32_t mIconHeight = 0;
    int32_t mIconWidth = 0;
    TPopupHelper* mPopupHelper; // owned; whoever replaces it deletes the old one
};

class TGroupHeadingButton : public TGroupHeading
{
public:
    TGroupHeadingButton(const LString& title, uint32_t titleColumn, const LString& buttonText);

    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;
    int32_t ClickCell(uint32_t columnId, const TRect16& rect, const TPoint16& point, int16_t modifiers) override;

    // Called once when the mouse is released over the button.
    virtual void OnButtonClicked() {}

    TRect16 GetButtonRect(const TRect16& row) const;
    int32_t GetButtonWidth() const { return mButtonWidth; }

protected:
    LStr255 mButtonText;
    int32_t mButtonWidth;
};
