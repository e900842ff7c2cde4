#pragma once
// An edit field of a layout resource in the inline editor's look (class "IneT"): until the user
// first types in it, a theme outline 3 pixels inside its frame shows where it lies; once it has
// been the target it draws no frame of its own. The browsers' own inline editor does not use it.

#include "framework/controls/LEditText.h"

class TInlineEditTextImp : public LEditText {
public:
    static constexpr OSType kClassID = FourCC("IneT");

    // The record of an edit field ('etxt').
    explicit TInlineEditTextImp(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void DrawSelf() override;
    void OnBecameTarget() override;

    bool HasBeenTarget() const { return mHasBeenTarget; }

protected:
    // The outline while the field has never been the target.
    void DrawFrame();

private:
    bool mHasBeenTarget = false;
};
