#pragma once
// What the rows of many browsers draw, and two guards for code that changes a browser's rows:
// - the caption frame, a short caption in a frame image (the button of information, calendar
//   and group heading rows): `DrawCaptionInFrameImage`, and its width beforehand,
//   `GetCaptionFrameWidth`;
// - the detail text below a row's heading line: `LayoutDetailTextBox`, `MeasureDetailTextHeight`,
//   `DrawDetailText`;
// - `DrawSmallCheckBox`, the theme's small check box in a cell;
// - `StBrowserUpdateFreezer`, one layout at the end of a block that adds or removes many rows;
// - `StBrowserSelectionKeeper`, the selection kept at the same row position while rows go.
// All text is in theme font 1.

#include "foundation/strings/LString.h"
#include "math/Points.h"

#include <cstdint>

class TDataBrowser;

// The caption in its frame, 18 pixels high from the rectangle's top: anchored at the right edge
// with alignment -1, else at the left edge. A caption that does not fit the rectangle less 20
// pixels is shortened with "..." (a copy: the text given is never changed). The port's
// foreground colour is black afterwards.
void DrawCaptionInFrameImage(const LStr255& text, uint16_t value, uint32_t state, const TRect16& rect,
                             int16_t alignment);
// The caption's single-line width in theme font 1 plus 20.
int32_t GetCaptionFrameWidth(const LStr255& text, uint16_t value, uint32_t state);

// The box below the heading line and the text inside it; the total height of heading and box.
void LayoutDetailTextBox(const char* text, int32_t length, const TRect16& heading, TRect16& outText,
                         TRect16& outBox, int16_t& outTotalHeight);
int16_t MeasureDetailTextHeight(const char* text, int32_t length, int16_t width);
// The text only, wrapped into the text rectangle in the port's foreground colour.
void DrawDetailText(const char* text, int32_t length, const TRect16& textRect, const TRect16& box, uint32_t state);

// The 13-pixel check box one pixel below the rectangle's top-left corner.
void DrawSmallCheckBox(const TRect16& rect, bool marked, uint32_t state);

class StBrowserUpdateFreezer
{
public:
    explicit StBrowserUpdateFreezer(TDataBrowser* browser);
    ~StBrowserUpdateFreezer();
    StBrowserUpdateFreezer(const StBrowserUpdateFreezer&) = delete;
    StBrowserUpdateFreezer& operator=(const StBrowserUpdateFreezer&) = delete;

private:
    TDataBrowser* mBrowser; // not owned
};

class StBrowserSelectionKeeper
{
public:
    explicit StBrowserSelectionKeeper(TDataBrowser* browser);
    ~StBrowserSelectionKeeper() { Restore(); }
    StBrowserSelectionKeeper(const StBrowserSelectionKeeper&) = delete;
    StBrowserSelectionKeeper& operator=(const StBrowserSelectionKeeper&) = delete;

    // Selects the row now at the saved position, once; nothing when no row was selected.
    void Restore();

private:
    int32_t mSavedPosition = 0;
    TDataBrowser* mBrowser; // not owned
};
