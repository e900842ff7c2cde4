#pragma once
// An etched separator: a shadow line and a white line beside it, horizontal when the frame is
// wider than high, else vertical.

#include "framework/panes/LPane.h"

class LSeparatorLine : public LPane {
public:
    static constexpr OSType kClassID = FourCC("sepl");

    explicit LSeparatorLine(LStream* stream) : LPane(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void DrawSelf() override;
};
