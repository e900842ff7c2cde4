#include "selectionui/find/TFindEditText.h"

#include "framework/shell/FrameworkEvent.h"
#include "selectionui/find/TFindPanel.h"

namespace {

constexpr uint8_t kReturnKey = 13;
constexpr uint8_t kEnterKey = 3;
constexpr int16_t kFieldLimit = 255;

} // namespace

TFindEditText::TFindEditText(LStream* stream) : LEditText(stream)
{
    SetMaxChars(kFieldLimit);
}

LRegisteredObject* TFindEditText::CreateFromStream(LStream* stream)
{
    return new TFindEditText(stream);
}

bool TFindEditText::HandleKey(const FrameworkEvent& event)
{
    const uint8_t c = uint8_t(event.message & 0xFF);
    const bool enter = c == kEnterKey && (event.modifiers & kModifierControl) == 0;
    if ((c == kReturnKey || enter) && mPanel != nullptr) {
        mPanel->SearchNow();
        SelectAllAndFocus();
        return true;
    }
    return LEditText::HandleKey(event);
}
