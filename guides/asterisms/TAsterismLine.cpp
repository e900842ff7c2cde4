// Asterism lines: the two ends from the comma-separated text.

#include "guides/asterisms/TAsterismLine.h"

#include "foundation/strings/LString.h"
#include "foundation/text/DelimitedFields.h"

TAsterismLine::TAsterismLine(const LString& text) : mText(text.Chars(), text.Length())
{
    int32_t position = 1;
    LStr255 field;
    ReadCommaField(text, position, field, true); // not used
    ReadCommaField(text, position, field, true);
    mEndA.ParseText(field);
    field = LStr255();
    ReadCommaField(text, position, field, true);
    mEndB.ParseText(field);
}
