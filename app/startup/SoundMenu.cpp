// The sound menu's folder scan.

#include "app/startup/SoundMenu.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/MacResources.h"

SSoundScan ScanSoundFolder(const std::string& folderPath, MenuHandle menu, int32_t& ioChosen)
{
    SSoundScan scan;
    if (menu == nullptr || folderPath.empty())
        return scan;
    const LStr255 folder(folderPath.c_str());
    TFileFinder finder;
    int16_t index = 1;
    FSSpec entry{};
    bool isFolder = false;
    while (finder.FindNextFile(index, 0, 0, folder, entry, false, isFolder)) {
        ++index;
        try {
            bool usable = true;
            const OSType type = GetFileTypeByExtension(entry, usable);
            LStr255 name;
            GetFSSpecName(entry, name);
            const std::string text(name.Chars(), name.Length());
            const bool soundEnding = text.size() > 4 && (text.compare(text.size() - 4, 4, ".SSS") == 0 ||
                                                         text.compare(text.size() - 4, 4, ".sss") == 0);
            if (type != FourCC("xSND") && usable && !soundEnding)
                continue;
            scan.found = true;
            LStr255 itemText;
            GetFSSpecDisplayName(entry, itemText, true);
            if (const uint8_t at = itemText.Find(".sss", 4, 1); at != 0)
                itemText.Remove(at, 4);
            AppendMenuItemText(menu, itemText.ConstTextPtr());
            if (CountMenuItems(menu) != ioChosen || scan.resources != 0)
                continue;
            char path[1024];
            if (FSSpecToPath(entry, path, sizeof path) != noErr)
                continue;
            const int16_t previous = CurResFile();
            int16_t reference = 0;
            if (OpenResourceFile(path, &reference) == noErr) {
                scan.resources = reference;
                scan.opened = true;
                UseResFile(previous); // the program's own resources stay first
            }
        } catch (...) {
            // This entry is passed over; the scan goes on.
        }
    }
    if (scan.found && scan.resources == 0)
        ioChosen = 1;
    return scan;
}
