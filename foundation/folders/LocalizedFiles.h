#pragma once
// Files and folders in the user's language, falling back to the base language. String list
// 5022 describes the current language and 5021 the base one: entry 1 the code appended to file
// names after "-", entry 2 the language's folder name.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>

class LString;

// Tries, while each misses: B-code E in S/folder, B-code E in S, B E in S-folder (only when the
// current language is not the base one), then B E (B-basecode E with the flag) in S/basefolder,
// the last try with the caller's create flag. 0 found, fnfErr otherwise.
OSErr FindLocalizedFile(uint8_t folder, const LString& subfolder, const LString& baseName, const LString& ending,
    FSSpec& outSpec, bool create, bool useBaseCode);

// The language's variant of a sub-folder: S-folder, else S/folder (never S itself) while the
// current folder name differs from the base one; else S, with the create flag.
bool LocateLocalizedSubfolder(uint8_t folder, const LString& subfolder, bool create, int16_t& outVolume,
    int32_t& outFolderId, LString& outPath);
