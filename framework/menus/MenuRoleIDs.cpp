#include "framework/menus/MenuRoleIDs.h"

MenuRoleTable MenuRoleIDs;
