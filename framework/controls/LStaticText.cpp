// The static text.

#include "framework/controls/LStaticText.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "platform/win32/WinUser.h"

LStaticText::LStaticText(LStream* stream) : LControl(stream)
{
    stream->ReadSInt16();
    mTextTraitsID = stream->ReadSInt16();
    stream->ReadPString(mText);
    mText.TranslateFromFile();
}

LStaticText::LStaticText(const PaneSettings& settings, const LString& text, int16_t textTraitsID)
    : LControl(settings, 0, 0, 0, 0), mText(text), mTextTraitsID(textTraitsID)
{
}

LRegisteredObject* LStaticText::CreateFromStream(LStream* stream)
{
    return new LStaticText(stream);
}

LString& LStaticText::GetText(LString& outText) const
{
    outText.AssignString(mText);
    return outText;
}

void LStaticText::SetText(const LString& text)
{
    mText.AssignString(text);
    SyncNativeText();
    Refresh();
}

void LStaticText::SyncNativeText()
{
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::string(
            reinterpret_cast<const char*>(mText.ConstTextPtr() + 1), mText.Length()).c_str()));
}

void LStaticText::SetTextTraits(const TextTraitsRecord& record)
{
    mTraits = record;
    mOwnTraits = true;
}

void LStaticText::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    const int16_t justification = mOwnTraits ? ApplyTextTraits(&mTraits) : SetPortTextTraits(mTextTraitsID);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    RGBColor colour;
    port.GetForeColour(colour);
    ApplyColours();
    port.SetForeColour(colour);
    DrawTextBox(reinterpret_cast<const char*>(mText.ConstTextPtr() + 1), mText.Length(), frame, justification, false);
}
