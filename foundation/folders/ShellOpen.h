#pragma once
// Opens one of the program's own files (its help and release notes) with the desktop's default
// action.

#include "platform/quicktime/Files.h"

// Only an existing regular file inside the program's folder (its data folder included) is
// handed to the shell; anything else opens nothing. True when the opener was started.
bool ShellOpenFile(const FSSpec& file);
