#pragma once
// The editions' menu bars: the program's one menu bar, made from an edition's menu resource,
// and the menu-role ids that go with it.

#include "framework/menus/MenuRoleIDs.h"

#include <cstdint>
#include <vector>

class LMenuBar;

// A role and the pre-order number of its menu in the bar's resource (each popup before its
// submenus, depth first, from 0).
struct SMenuRoleNumber
{
    MenuRole role;
    int16_t number;
};

// Deletes the bar made before, then stores base + number for every named role (base being the
// menu counter's value just before the new bar is made, 0 in a normal start) and makes the bar
// of the resource. Roles not named stay kNoMenu. A resource the program lacks gives a bar
// without menus: every role then finds none.
void MakeEditionMenuBar(int16_t resourceId, const std::vector<SMenuRoleNumber>& roles);

// The make-menu-bar step's second half: removes item 1 ("<placeholder>") of the menu the
// Window role finds; nothing without one.
void RemoveWindowMenuPlaceholder();

// The bar made last, or null.
LMenuBar* GetEditionMenuBar();
// Deletes the bar (at the end of the run, and in tests); the roles stay as they are.
void DeleteEditionMenuBar();

// The roles of the bars, by resource.
namespace editionmenus {
void MakeBar128();
void MakeBar129();
void MakeBar130(bool withTheme);
void MakeBar131();
void MakeBar132();
void MakeBar133();
void MakeBar134();
void MakeBar136();
} // namespace editionmenus
