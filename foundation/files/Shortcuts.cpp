// Shortcut resolution over the layer's symbolic links.

#include "foundation/files/Shortcuts.h"

#include "foundation/files/FileSpecs.h"
#include "platform/win32/WinShell.h"

#include <string>

HRESULT ResolveShortcutPath(HWND /*owner*/, const char* shortcutPath, char* outTarget)
{
    if (outTarget != nullptr)
        outTarget[0] = '\0';
    if (shortcutPath == nullptr || outTarget == nullptr)
        return E_INVALIDARG;
    return win32::ResolveLinkA(shortcutPath, outTarget, MAX_PATH);
}

bool ResolveShortcutSpec(FSSpec& ioSpec)
{
    std::string name = FSSpecPath(ioSpec);
    bool isShortcut = name.size() >= 4 && (name.compare(name.size() - 4, 4, ".lnk") == 0 ||
                                              name.compare(name.size() - 4, 4, ".LNK") == 0);
    if (!isShortcut)
        return true;
    char target[MAX_PATH];
    if (ResolveShortcutPath(nullptr, name.c_str(), target) < 0)
        return false;
    FSSpec resolved {};
    if (PathToFSSpecAllowMissing(target, resolved) != noErr)
        return false;
    ioSpec = resolved;
    return true;
}
