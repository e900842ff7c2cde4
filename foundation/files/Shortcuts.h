#pragma once
// Shortcuts: on Linux a symbolic link stands for a Windows ".lnk" shortcut. A name ending in
// ".lnk" that is a symbolic link is followed to its target.

#include "platform/quicktime/Files.h"
#include "platform/win32/WinTypes.h"

// Resolves the shortcut file at shortcutPath into outTarget (at least 260 bytes), which is
// emptied first and receives the target's full path only on success. Negative on failure: a
// missing or dangling link, a file that is no link, a target that does not fit.
HRESULT ResolveShortcutPath(HWND owner, const char* shortcutPath, char* outTarget);

// True when the file specification names no shortcut (left unchanged) or was replaced by its
// target's; false for a shortcut that cannot be resolved (left unchanged). A shortcut is a
// name whose last level ends in ".lnk" or ".LNK".
bool ResolveShortcutSpec(FSSpec& ioSpec);
