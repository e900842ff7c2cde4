// The float colour in value lists, as its settings text.

#include "render/colour/TGLColour.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"

namespace {
LStr255 ColourText(const TGLColour& colour)
{
    char text[128];
    const size_t length = colour.FormatText(text, sizeof text);
    return LStr255(text, uint8_t(length));
}
}  // namespace

bool TGLColour::WriteToValueList(TValueList& list, const LString& key) const
{
    return list.SetString(key, ColourText(*this), false);
}

bool TGLColour::WriteToValueList(TValueList& list, int16_t listId, int16_t index) const
{
    return list.SetStringRes(listId, index, ColourText(*this), false);
}

bool TGLColour::ReadFromValueList(const TValueList& list, const LString& key)
{
    LStr255 text;
    if (!list.GetString(key, text))
        return false;
    return ReadText(text.Chars(), text.Length());
}

bool TGLColour::ReadFromValueList(const TValueList& list, int16_t listId, int16_t index)
{
    LStr255 text;
    if (!list.GetStringRes(listId, index, text))
        return false;
    return ReadText(text.Chars(), text.Length());
}
