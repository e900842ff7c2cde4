#pragma once
// The body popup ('PlPo'): a popup button whose items are the bodies of a body menu. Each popup
// keeps its own copy of the menu's body list and appends to that copy only, so the item k it
// shows and the body GetPlanet answers for the value k are always the same body.

#include "framework/controls/LPopupButton.h"
#include "platform/powerplant/TArray.h"

#include <vector>

class TFamilyObject;
class TStaticPlanet;

class TPlanetPopup : public LPopupButton {
public:
    static constexpr OSType kClassID = FourCC("PlPo");

    explicit TPlanetPopup(LStream* stream) : LPopupButton(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // The menu and the shared list belong to the program-wide body menus.
    ~TPlanetPopup() override = default;

    // The items become the menu's item texts, the bodies a copy of the list (null: none);
    // nothing is broadcast.
    void SetPlanetMenu(MenuHandle menu, const TArray<TFamilyObject*>* bodies);
    // The body of the present item; null for a value outside the list or a body of another class.
    TStaticPlanet* GetPlanet() const;
    // Selects the body with that identifier, first appending it (its plain display name) when the
    // popup does not list it and the body database knows it; an unknown identifier selects the
    // last item. Broadcasts the value message when the value changes.
    void SetPlanetByID(int32_t identifier);

    int32_t CountBodies() const { return int32_t(mBodies.size()); }

private:
    std::vector<TFamilyObject*> mBodies; // not owned: the body database's
};
