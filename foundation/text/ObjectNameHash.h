#pragma once
// The key under which an object known only by its name is filed (observing-log attachments, the
// catalogue index of bodies beyond the first few): a hash of the name that never changes between
// versions of the program.

#include <cstdint>

// 32-bit FNV-1a over the name's ASCII letters (lower-cased) and digits, every other byte skipped,
// so "Hale-Bopp", "HALE BOPP" and "halebopp" share one key. A name with fewer than three letters
// or digits answers the FNV offset basis 0x811C9DC5. Null counts as the empty name.
uint32_t HashObjectName(const char* name);
