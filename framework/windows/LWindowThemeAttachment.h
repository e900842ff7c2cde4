#pragma once
// The attachment that gives its host a pair of theme background brushes (active, inactive) and
// erases the host's drawn area with the host's background before the host draws. On a window it
// hands the brushes over once, when the window's creation is complete, and goes; it stays while
// the theme's alternate colours are drawn with OpenGL. Class id 'wtha' in view resources.

#include "framework/panes/PaneAttachments.h"

#include <cstdint>

class LPane;

class LWindowThemeAttachment : public LStreamAttachment {
public:
    static constexpr OSType kClassID = FourCC("wtha");

    // The caller adds the attachment to the host.
    LWindowThemeAttachment(LPane* hostPane, int16_t activeBrush, int16_t inactiveBrush);
    // Record: message (int32, replaced by 817), execute host (byte), host owns it (byte), the
    // active and inactive brushes and two reserved words (int16 each). No host pane until 817.
    explicit LWindowThemeAttachment(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    bool Execute(MessageT message, void* ioParam) override;

    LPane* GetHostPane() const { return mHostPane; }
    int16_t GetActiveBrush() const { return mActiveBrush; }
    int16_t GetInactiveBrush() const { return mInactiveBrush; }

protected:
    LPane* mHostPane = nullptr; // not owned
    int16_t mActiveBrush = 0;
    int16_t mInactiveBrush = 0;
    int16_t mReserved1 = 0;
    int16_t mReserved2 = 0;
};
