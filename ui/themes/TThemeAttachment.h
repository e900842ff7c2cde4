#pragma once
// An attachment a view resource hangs on a pane ('TTha'): it answers the pane's draw message with
// the flag of its record, so that a pane can leave its own content undrawn. Its record is 14
// bytes; a shorter one fails in the stream and makes no attachment.

#include "framework/panes/PaneAttachments.h"

#include <cstdint>

class LPane;

class TThemeAttachment : public LStreamAttachment {
public:
    static constexpr OSType kClassID = FourCC("TTha");

    explicit TThemeAttachment(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    bool Execute(MessageT message, void* ioParam) override;

    int16_t GetValue(int index) const { return mValues[index]; }

private:
    LPane* mHostPane = nullptr; // never set: the record names no pane
    int16_t mValues[4] = {};    // kept as read
};
