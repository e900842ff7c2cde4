#pragma once
// The print options dialog's field popups filled from the sky view's field-of-view menu.

#include "app/documents/DocumentPrinting.h"

#include <vector>

class TScene;

// The compact field-of-view menu of the scene with every fixed field offered and no limit toggle,
// as popup items: each item's text as the user reads it and its width (0: the item stands for no
// field). The fixed fields without a scene.
std::vector<PrintFieldItem> FieldMenuPrintItems(TScene* scene);
