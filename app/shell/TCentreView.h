#pragma once
// A plain view of the shell's view resources, made through the class registry; it adds nothing to
// its base.

#include "framework/panes/LView.h"

class TCentreView : public LView {
public:
    static constexpr OSType kClassID = FourCC("Cent");

    explicit TCentreView(LStream* stream) : LView(stream) {}
};
