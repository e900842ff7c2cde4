// The media layer's colour picker over the Win32 layer's colour dialog.
#include "platform/quicktime/draw/QDColourPicker.h"

#include "platform/win32/WinColourDialog.h"

#include <string>

bool GetColor(Point, const unsigned char* prompt, const RGBColor* inColour, RGBColor* outColour)
{
    if (inColour == nullptr || outColour == nullptr)
        return false;
    std::string text;
    if (prompt != nullptr)
        text.assign(reinterpret_cast<const char*>(prompt + 1), prompt[0]);
    const uint16_t in[3] = {inColour->red, inColour->green, inColour->blue};
    uint16_t out[3] = {in[0], in[1], in[2]};
    const bool confirmed = win32::AskColour(text, in, out);
    *outColour = confirmed ? RGBColor{out[0], out[1], out[2]} : *inColour;
    return confirmed;
}
