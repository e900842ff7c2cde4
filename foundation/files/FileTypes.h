#pragma once
// A file's four-character type from its name's ending, for the whole program.

#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/Files.h"

// The program's creator code, written into files it creates.
constexpr OSType kProgramCreator = FourCC("vEZA");

// Loads the document, options, data and generic extensions (string list 10063 entries 3, 1, 4
// and 6), upper-cased. Called once at start-up before the first lookup.
void LoadFileTypeExtensions();

// The type of the first ending that matches, ignoring case; 0 when none does. outUsable is false
// for a resource side file (a name ending in ".QTR" or ".#RES" in any case). An extension that
// is empty (not loaded) matches nothing.
OSType GetFileTypeByExtension(const FSSpec& spec, bool& outUsable);
