#pragma once
// The saved-views side of the options groups' Go popups (ui/options/TGoPopupHelper.h): the
// listing of a group's sub-folder of the saved-views folder and the opening of the chosen file
// into the situation's document.

#include "foundation/strings/LString.h"

#include <vector>

struct SGoPopupEntry;

// The xDOC and xOPT files of the saved-views folder's sub-folder of that name, one level deep,
// in the folder's order; files reached through links that leave the folder are left out. The
// shown name has its order prefix and remark cut (an order prefix that is no number counts as
// none) and is translated. False when the folder or the sub-folder is missing.
bool ListGoGroupFolder(const LString& subfolderName, std::vector<SGoPopupEntry>& outEntries);

// Fills and empties the popups' services.
void InstallGoGroupPopups();
void RemoveGoGroupPopups();
