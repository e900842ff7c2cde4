#pragma once
// The program's one cache of GDI fonts: one font per text traits id and one per distinct font
// description (face names compared without regard to case). The cache owns its fonts until
// DisposeFontCache, which the application object calls when it ends.

#include "platform/win32/WinGdi.h"

#include <cstdint>

class LString;

// The cached font of the text traits id (0: the system face at 12 pixels), made on first use.
HFONT GetFontForTextTraits(int16_t textTraitsId);
// The cached font of the description, made on first use. A font that cannot be made is not
// cached (null is answered and the next request tries again).
HFONT GetFontForLogFont(const LOGFONTA& logFont);
// A new font owned by the caller: height -size, the face cut to 31 characters, escapement and
// orientation the angle in tenths of a degree, antialiased. outLogFont gets the description.
HFONT CreateFontByName(const LString& faceName, int32_t size, LOGFONTA* outLogFont,
                       int32_t angleTenths);
void DisposeFontCache();
// Moves on each time the cache lets its fonts go: what was measured with the fonts of an earlier
// generation is measured again.
uint32_t GetFontCacheGeneration();
// How many fonts the cache holds (for tests).
int32_t GetFontCacheCount();
