// The read-out pane: its text and its strip.
#include "timeloc/readouts/TLCDDisplay.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/PaneArithmetic.h"
#include "framework/product/TProduct.h"
#include "ui/themes/ThemeColours.h"
#include "ui/themes/ThemeHost.h"

namespace {
constexpr int16_t kLeftImage = 12;
constexpr int16_t kMiddleImage = 13;
constexpr int16_t kActiveFont = 1;
constexpr int16_t kInactiveFont = 8;
constexpr int16_t kDefaultInset = 10;

bool NightVisionOn()
{
    const SThemeHost& host = GetThemeHost();
    return host.redNightVision != nullptr && host.redNightVision();
}

int16_t ThemeNumber()
{
    const SThemeHost& host = GetThemeHost();
    return host.themePreference != nullptr ? host.themePreference() : 2;
}
} // namespace

TLCDDisplay::TLCDDisplay(LStream* stream) : LPane(stream) { mHasMenu = stream->ReadBool(); }

LRegisteredObject* TLCDDisplay::CreateFromStream(LStream* stream) { return new TLCDDisplay(stream); }

TLCDDisplay::~TLCDDisplay() = default;

LString& TLCDDisplay::GetText(LString& outText) const
{
    outText = mText;
    return outText;
}

void TLCDDisplay::SetText(const LString& text)
{
    if (LString::CompareBytes(text.Chars(), mText.Chars(), text.Length(), mText.Length()) != 0)
        mText = text;
}

bool TLCDDisplay::ChangeText(const LString& text)
{
    if (LString::CompareBytes(text.Chars(), mText.Chars(), text.Length(), mText.Length()) == 0)
        return false;
    mText = text;
    return true;
}

bool TLCDDisplay::GetMenuCorner(TPoint16& outCorner) const
{
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return false;
    outCorner = TPoint16{frame.top, frame.left};
    return true;
}

int16_t TLCDDisplay::RightEndImage(bool hasMenu, bool nightVision, bool alternateColours)
{
    if (!hasMenu)
        return 14;
    return nightVision || alternateColours ? 16 : 15;
}

int16_t TLCDDisplay::StripTransferMode(int16_t themeNumber) { return themeNumber == 0 ? 258 : 256; }

TRect16 TLCDDisplay::TextRect(const TRect16& frame, bool hasMenu, int16_t topInset)
{
    TRect16 rect = frame;
    rect.top = SaturatingAdd16(rect.top, topInset);
    rect.left = SaturatingAdd16(rect.left, 8);
    rect.right = SaturatingAdd16(rect.right, int16_t(hasMenu ? -22 : -4));
    return rect;
}

void TLCDDisplay::DrawSelf()
{
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    ApplyColours();
    LStr255 leftName, middleName, rightName;
    TButtonImage* left = GetInterfaceImageTexture(kLeftImage, leftName);
    TButtonImage* middle = GetInterfaceImageTexture(kMiddleImage, middleName);
    TButtonImage* right =
        GetInterfaceImageTexture(RightEndImage(mHasMenu, NightVisionOn(), ThemeUsesAlternateColours()), rightName);
    DrawThemeThreeImages(left, leftName, middle, middleName, right, rightName, frame, true,
                         StripTransferMode(ThemeNumber()));
    RGBColor colour{};
    GetThemeFieldTextColour(colour);
    TCorvaneGDI::Instance().SetForeColour(colour);
    const TProduct* product = GetProduct(true);
    const int16_t inset = product != nullptr ? product->GetTimeGroupGap() : kDefaultInset;
    const int16_t font = IsActiveAndVisible() && IsEnabledAndVisible() ? kActiveFont : kInactiveFont;
    DrawThemeText(mText, TextRect(frame, mHasMenu, inset), font, 1, 0, true, 1);
}
