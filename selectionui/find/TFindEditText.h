#pragma once
// The find panel's search field ('Ftxt'): an edit field of at most 255 bytes whose every change
// reaches the panel, and whose Return or Enter searches at once and centres the first result.

#include "framework/controls/LEditText.h"

class TFindPanel;

class TFindEditText : public LEditText {
public:
    static constexpr OSType kClassID = FourCC("Ftxt");

    explicit TFindEditText(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // Return (13) and keypad Enter (3 without Control, which is copy) search now; the rest as
    // every edit field.
    bool HandleKey(const FrameworkEvent& event) override;
    void SetPanel(TFindPanel* panel) { mPanel = panel; }

private:
    TFindPanel* mPanel = nullptr; // not owned: the panel that holds the field
};
