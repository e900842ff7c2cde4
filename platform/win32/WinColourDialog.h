#pragma once
// The colour picker of the common dialogs, over Qt's colour dialog. Headless, a hook answers
// each request; without a hook the answer is cancel.

#include <cstdint>
#include <string>

namespace win32 {

// The prompt (Windows-1252) as the dialog's title and the starting colour (16-bit red, green,
// blue); true with the chosen colour when the user confirmed, false (out = in) for cancel.
using ColourDialogHook = bool (*)(const std::string& prompt, const uint16_t in[3], uint16_t out[3]);
void SetColourDialogHook(ColourDialogHook hook);
bool AskColour(const std::string& prompt, const uint16_t in[3], uint16_t out[3]);

} // namespace win32
