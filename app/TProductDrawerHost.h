#pragma once
// What the OpenGL drawers read of the program, answered by the application: the edition profile
// (GetProduct) decides the single shared context, the dome texture budget, the driver's automatic
// mipmaps and the product name in the set-up alert. Preferences keep the drawer's defaults until
// the application's preferences answer them. Installed at start-up.

#include "render/gl/TOpenGLDrawerHost.h"

class TProductDrawerHost : public TOpenGLDrawerHost {
public:
    // Without an edition profile every answer is the default one.
    bool IsDomeRenderer() const override;
    bool IsDomeEdition() const override;
    bool HasAdvancedFeatures() const override;
    void SubstituteProductName(LString& ioText) const override;

    // The program's host, installed for the drawers (and left installed for the run).
    static void Install();
};
