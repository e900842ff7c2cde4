// The caption frame, the detail text, the small check box and the browser guards.

#include "ui/browser/BrowserRowDrawing.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "ui/databrowser/TDataBrowser.h"

#include <memory>

namespace {

constexpr int16_t kThemeImageNames = 10174;
constexpr int16_t kCaptionFrameItem = 43;
constexpr int16_t kTextFont = 1;
constexpr int16_t kFrameHeight = 18;
constexpr int16_t kCapSize = 10;

int16_t Sum(int32_t a, int32_t b) { return int16_t(a + b); }

int16_t MeasureSingleLine(const LString& text)
{
    TPoint16 size{};
    MeasureThemeText(text, kTextFont, 1, false, size, nullptr);
    return size.h;
}

} // namespace

void DrawCaptionInFrameImage(const LStr255& text, uint16_t value, uint32_t state, const TRect16& rect,
                             int16_t alignment)
{
    // One texture for every caption frame, loaded at its first drawing.
    static std::unique_ptr<TButtonImage> captionFrameTexture = MakeButtonImage();
    LStr255 caption(text);
    TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
    TRect16 textRect{Sum(rect.top, 2), Sum(rect.left, 10), rect.bottom, Sum(rect.right, -10)};
    TRect16 frame = rect;
    frame.bottom = Sum(rect.top, kFrameHeight);
    ApplyThemeFont(kTextFont, -1);
    TruncateStringToWidth(int16_t(rect.right - rect.left - 20), caption);
    const int16_t width = MeasureSingleLine(caption);
    if (alignment == -1) {
        textRect.left = Sum(textRect.right, -width);
        frame.left = Sum(frame.right, -(width + 20));
    } else {
        frame.right = Sum(frame.left, width + 20);
    }
    const LStr255 name(kThemeImageNames, kCaptionFrameItem);
    DrawThemeSlicedFrame(captionFrameTexture.get(), name, frame, 258, state, value, true, true, true, kCapSize);
    DrawThemeText(caption, textRect, kTextFont, int32_t(state), 0, true, 0);
}

int32_t GetCaptionFrameWidth(const LStr255& text, uint16_t, uint32_t)
{
    return int32_t(MeasureSingleLine(text)) + 20;
}

int16_t MeasureDetailTextHeight(const char* text, int32_t length, int16_t width)
{
    ApplyThemeFont(kTextFont, -1);
    return MeasureTextBoxHeight(text, length, width);
}

void LayoutDetailTextBox(const char* text, int32_t length, const TRect16& heading, TRect16& outText,
                         TRect16& outBox, int16_t& outTotalHeight)
{
    outBox.left = Sum(heading.left, 10);
    outBox.right = Sum(heading.right, -10);
    const int16_t height = MeasureDetailTextHeight(text, length, int16_t(outBox.right - outBox.left - 12));
    outBox.top = Sum(heading.bottom, 2);
    outBox.bottom = Sum(outBox.top, 10 + height + 10);
    outText.top = Sum(outBox.top, 10);
    outText.left = Sum(outBox.left, 10);
    outText.bottom = Sum(outText.top, height);
    outText.right = Sum(outBox.right, -2);
    outTotalHeight = int16_t((outBox.bottom - outBox.top) + (heading.bottom - heading.top) + 7);
}

void DrawDetailText(const char* text, int32_t length, const TRect16& textRect, const TRect16&, uint32_t)
{
    ApplyThemeFont(kTextFont, -1);
    DrawTextBox(text, length, textRect, 0, true);
}

void DrawSmallCheckBox(const TRect16& rect, bool marked, uint32_t state)
{
    SThemeButtonInfo info;
    info.state = state;
    info.value = marked ? 1 : 0;
    info.adornment = 0;
    DrawThemePrimitive(rect, kThemeKindCheckBox, info, nullptr, nullptr, nullptr, nullptr);
}

StBrowserUpdateFreezer::StBrowserUpdateFreezer(TDataBrowser* browser) : mBrowser(browser)
{
    if (mBrowser != nullptr)
        mBrowser->FreezeUpdates(true);
}

StBrowserUpdateFreezer::~StBrowserUpdateFreezer()
{
    if (mBrowser != nullptr)
        mBrowser->FreezeUpdates(false);
}

StBrowserSelectionKeeper::StBrowserSelectionKeeper(TDataBrowser* browser) : mBrowser(browser)
{
    if (mBrowser != nullptr && mBrowser->GetSelectedRow() != nullptr)
        mSavedPosition = int32_t(mBrowser->GetSelectedRowIndex());
}

void StBrowserSelectionKeeper::Restore()
{
    if (mBrowser == nullptr || mSavedPosition == 0)
        return;
    mBrowser->SelectRowByIndex(uint32_t(mSavedPosition));
    mBrowser = nullptr;
    mSavedPosition = 0;
}
