// Fields of comma- or tab-separated lines.

#include "foundation/text/DelimitedFields.h"

#include "foundation/strings/LString.h"
#include "foundation/text/SmallText.h"

void ReadDelimitedField(const LString& line, char delimiter, int32_t& ioPosition, LString& outField, bool trim)
{
    const int32_t length = line.Length();
    // A position past the line's end (or before its start) reads an empty field and stays
    // there, so a walk ends instead of wrapping back to the first field.
    if (ioPosition < 1 || ioPosition > length) {
        outField.AssignBytes("", 0);
        if (ioPosition < 1)
            ioPosition = 1;
        if (ioPosition > length)
            ioPosition = length + 2 > ioPosition ? length + 2 : ioPosition;
        return;
    }
    int32_t end = line.Find(&delimiter, 1, uint8_t(ioPosition));
    if (end == 0)
        end = length + 1;
    outField.AssignBytes(line.Chars() + ioPosition - 1, uint8_t(end - ioPosition));
    if (trim) {
        TrimLeadingBlanks(outField);
        TrimTrailingBlanks(outField);
    }
    ioPosition = end + 1;
}

void ReadCommaField(const LString& line, int32_t& ioPosition, LString& outField, bool trim)
{
    ReadDelimitedField(line, ',', ioPosition, outField, trim);
}

void ReadTabField(const LString& line, int32_t& ioPosition, LString& outField, bool trim)
{
    ReadDelimitedField(line, '\t', ioPosition, outField, trim);
}

bool GetTabField(const LString& line, int16_t n, LString& outField, int32_t& outStart, int32_t& outLength)
{
    if (n < 0 || n > 255)
        return false;
    int32_t start = 1;
    int32_t position = 1;
    for (int i = 0; i <= n; ++i) {
        start = position;
        ReadTabField(line, position, outField, false);
    }
    outStart = start;
    outLength = position - start;
    return outLength > 0;
}

void ReadFourCommaFields(const LString& line, LString& outFirst, LString& outSecond, LString& outThird,
                         LString& outFourth)
{
    int32_t position = 1;
    ReadCommaField(line, position, outFirst, true);
    ReadCommaField(line, position, outSecond, true);
    ReadCommaField(line, position, outThird, true);
    ReadCommaField(line, position, outFourth, true);
}
