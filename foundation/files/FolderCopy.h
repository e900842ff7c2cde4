#pragma once
// Copies a folder's content into another folder, sub-folders included. Failures do not stop the
// copy: each is shown in an alert and the copy goes on with the next entry.

#include "platform/quicktime/Files.h"

// Both folders must exist (GetFolderLocation's exception reaches the caller otherwise).
// Existing destination files are replaced; an existing destination sub-folder is used as it is.
// Icon files are left out unless copyIconFiles; folders named exactly "CVS" with skipCVS.
// A destination inside the source is refused (asrt is thrown, nothing copied), and a folder
// reached again through a symbolic link is not entered twice.
void CopyFolderContents(const FSSpec& source, const FSSpec& destination, bool copyIconFiles, bool skipCVS);

// True when the display name without its extension, upper-cased, contains "ICON" and has fewer
// than six characters (Icon, ICON2, icon.ico).
bool IsIconFileName(const FSSpec& spec);
