#pragma once
// The base of the date and time view's fields: a keyboard field that shows one member of the
// view's date record, as right-aligned theme text or as digit pictures, and changes the time by
// the keys, the wheel, a sideways drag and a double click for "now". The field keeps no value of
// its own: it edits the view's record (the view then applies it) or moves the situation's time
// itself (the view then reloads).

#include "foundation/strings/LString.h"
#include "timeloc/timeview/TTimeTracker.h"
#include "ui/controls/TFieldView.h"

#include <cstdint>

class TEditTimeView;

// The dead band of a field's drag, in pixels.
constexpr int16_t kTimeFieldDeadBand = 15;
// The theme font of every time field.
constexpr int16_t kTimeFieldThemeFont = 999;

class TTimeField : public TField, public TTimeTrackerCallbackMixin {
public:
    TTimeField(const PaneSettings& pane, LCommander* superCommander, int16_t themeFont, bool lcd,
               bool smallDigits);
    ~TTimeField() override;

    void ClickSelf(MouseDownRecord& record) override;
    // A turn of whole notches steps once up (positive) or down (negative); no whole notch does
    // nothing.
    void MouseWheelSelf(const TPoint16& where, uint16_t modifiers, int16_t axis, int32_t steps) override;
    void DrawSelf() override;

    // Whether the text now differs from the text last drawn.
    virtual bool TextChanged();
    // The text the field shows now, from the view's record; without a view it is left as it is.
    virtual void GetText(LString& outText) = 0;
    using TField::GetText; // the pane's own text (a const call) stays reachable beside it
    virtual bool IsLCD() const { return mLCD; }

    TEditTimeView* GetView() const { return mView; }
    const LStr255& GetDrawnText() const { return mDrawnText; }

protected:
    // The plain field click: the field becomes the target and the next key starts afresh.
    void PlainClick(MouseDownRecord& record) { TField::ClickSelf(record); }

    TEditTimeView* mView = nullptr; // not owned: the superview when it is a date and time view
    LStr255 mDrawnText;
    int16_t mThemeFont;
    bool mLCD;
    bool mSmallDigits;
};

// Whether the edition is the Pavilion edition, whose fields ignore clicks.
bool TimeFieldsIgnoreClicks();
