#pragma once
// The tab group: a commander that moves the target to the next (Tab) or previous (Shift-Tab)
// sub-commander that accepts command 201, wrapping round; other keys go up the chain.

#include "framework/resources/ClassRegistry.h"
#include "framework/shell/LCommander.h"

constexpr CommandT cmd_BecomeTabTarget = 201;

class LTabGroup : public LRegisteredObject, public LCommander {
public:
    static constexpr OSType kClassID = FourCC("tabg");

    LTabGroup() = default;
    explicit LTabGroup(LCommander* super) : LCommander(super) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);

    bool HandleKey(const FrameworkEvent& event) override;
    // Moves the target on from the sub-commander that holds it; true when one accepted.
    bool RotateTarget(bool backward);
};
