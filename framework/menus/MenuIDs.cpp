#include "framework/menus/MenuIDs.h"

MenuIDTable gMenuIDs;
