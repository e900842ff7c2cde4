// Small text-building steps of the formatters.

#include "foundation/text/TextPieces.h"

#include "foundation/strings/LString.h"

#include <cstring>

namespace nc_text {

void AppendText(LString& out, const LString& text) { out.AppendBytes(text.Chars(), text.Length()); }

void AppendTwoDigits(LString& out, int32_t value)
{
    if (value >= 0 && value < 10)
        out.AppendChar('0');
    out.AppendInteger(value);
}

bool ReplaceFirstMarker(LString& text, const char* marker, const LString& number)
{
    uint8_t markerLength = uint8_t(std::strlen(marker));
    uint8_t position = text.Find(marker, markerLength, 1);
    if (position == 0 || markerLength == 0)
        return false;
    text.Replace(position, markerLength, number.Chars(), number.Length());
    return true;
}

}  // namespace nc_text
