// The theme text box.

#include "framework/controls/LThemeTextBox.h"
#include "framework/FilledSlots.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/resources/TextTraits.h"
#include "platform/win32/WinUser.h"

#include <string>

namespace {
RGBColor Black()
{
    return RGBColor{0, 0, 0};
}
LThemeTextBox::TextColourQuery sTextColour = Black;
} // namespace

void LThemeTextBox::SetThemeTextColourQuery(TextColourQuery query)
{
    sTextColour = query != nullptr ? query : Black;
}
bool IsThemeTextColourQueryFilled() { return sTextColour != Black; }


LThemeTextBox::LThemeTextBox(LStream* stream) : LPane(stream)
{
    stream->ReadPString(mText);
    mTextTraitsID = stream->ReadSInt16();
    mStoredValue = stream->ReadUInt16();
    mFlag1 = stream->ReadUInt8() != 0;
    mFlag2 = stream->ReadUInt8() != 0;
}

LRegisteredObject* LThemeTextBox::CreateFromStream(LStream* stream)
{
    return new LThemeTextBox(stream);
}

LString& LThemeTextBox::GetText(LString& outText) const
{
    outText.AssignString(mText);
    return outText;
}

void LThemeTextBox::SetText(const LString& text)
{
    mText.AssignString(text);
    SyncNativeText();
    Refresh();
}

void LThemeTextBox::SyncNativeText()
{
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::string(mText.Chars(), mText.Length()).c_str()));
}

void LThemeTextBox::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    const int16_t justification = SetPortTextTraits(mTextTraitsID);
    ApplyColours();
    TCorvaneGDI::Instance().SetForeColour(sTextColour());
    DrawTextBox(mText.Chars(), mText.Length(), frame, justification, false);
}
