#pragma once
// The sound menu: one item for each sound file of the data folder's sounds folder, and the
// chosen sound's file opened read-only.

#include "platform/quicktime/Menus.h"

#include <cstdint>
#include <string>

struct SSoundScan {
    bool found = false;       // at least one sound file
    int16_t resources = 0;    // the chosen file's resource reference, 0 when none was opened
    bool opened = false;      // the chosen file was opened
};

// Visits the folder's files (folderPath ends in "/"): a name ending ".SSS" or a resource file
// (".QTR", ".#RES") adds an item with the name less its extension and its first ".sss". The
// item whose number is ioChosen is opened; when a sound was found but none opened, ioChosen
// becomes 1. A file that cannot be handled is passed over.
SSoundScan ScanSoundFolder(const std::string& folderPath, MenuHandle menu, int32_t& ioChosen);
