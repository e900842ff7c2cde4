// The colour swatches' shared behaviour.
#include "ui/controls/ColourSwatchBase.h"

#include "foundation/streams/LStream.h"
#include "framework/windows/WindowManager.h"
#include "platform/quicktime/draw/QDColourPicker.h"
#include "ui/controls/ControlStreams.h"
#include "ui/controls/TColourMessage.h"

RGBColor DarkenedColour(const RGBColor& c)
{
    return RGBColor{uint16_t(c.red / 2), uint16_t(c.green / 2), uint16_t(c.blue / 2)};
}

RGBColor LightenedColour(const RGBColor& c)
{
    auto up = [](uint16_t v) { return uint16_t((uint32_t(v) + 65535u) / 2u); };
    return RGBColor{up(c.red), up(c.green), up(c.blue)};
}

TColourSwatchBase::TColourSwatchBase(LStream* stream) : LControl(stream)
{
    using namespace controlstream;
    const uint16_t red = uint16_t(ReadSInt16(*stream));
    const uint16_t green = uint16_t(ReadSInt16(*stream));
    const uint16_t blue = uint16_t(ReadSInt16(*stream));
    mColour = RGBColor{red, green, blue};
    ReadText(*stream, mPrompt);
}

TColourSwatchBase::~TColourSwatchBase() = default;

LString& TColourSwatchBase::GetText(LString& outText) const { return outText = mPrompt; }

void TColourSwatchBase::SetText(const LString& text) { mPrompt = text; }

void TColourSwatchBase::OnEnabled() { Draw(nullptr); }

void TColourSwatchBase::OnDisabled() { Draw(nullptr); }

void TColourSwatchBase::ShowHotSpotFeedback(int16_t, bool inside, bool wasInside)
{
    if (inside != wasInside)
        SetPushed(inside);
}

void TColourSwatchBase::SetPushed(bool pushed)
{
    if (pushed == mPushed)
        return;
    mPushed = pushed;
    Draw(nullptr);
}

void TColourSwatchBase::SetSwatchColour(const RGBColor& colour)
{
    if (colour.red == mColour.red && colour.green == mColour.green && colour.blue == mColour.blue)
        return;
    mColour = colour;
    Draw(nullptr);
    BroadcastValueMessage();
}

void TColourSwatchBase::FinishTracking(int16_t, bool releasedInside)
{
    SetPushed(false);
    if (!releasedInside)
        return;
    LStr255 prompt;
    GetText(prompt);
    DisableWindowsForModal(nullptr);
    RGBColor chosen = mColour;
    bool confirmed = false;
    try {
        confirmed = GetColor(Point{0, 0}, prompt.ConstTextPtr(), &mColour, &chosen);
    } catch (...) {
        RestoreModalFocus();
        throw;
    }
    RestoreModalFocus();
    if (confirmed)
        SetSwatchColour(chosen);
}

void TColourSwatchBase::BroadcastValueMessage()
{
    if (mValueMessage == 0)
        return;
    TColourMessage message(mValueMessage, this, mColour);
    BroadcastMessage(message);
}

RGBColor TColourSwatchBase::FaceColour(bool active, bool pushed) const
{
    if (pushed) {
        const bool black = mColour.red == 0 && mColour.green == 0 && mColour.blue == 0;
        return black ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : DarkenedColour(mColour);
    }
    return active ? mColour : LightenedColour(mColour);
}
