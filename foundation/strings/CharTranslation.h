#pragma once
// The two process-wide character tables of the resource file: inbound ('TrAn' 129, data-file
// characters to the program's) and outbound ('TrAn' 128, the reverse). Loaded once at start-up,
// read only afterwards. Until loaded, and when a resource is missing, a table maps every byte
// to itself.

#include <cstdint>

// Loads 'TrAn' 128 into the outbound table and 'TrAn' 129 into the inbound table; a missing (or
// short) resource leaves its table as it was.
void LoadCharTranslationTables();

// Maps count bytes in place through the inbound table.
void TranslateBufferFromFile(char* bytes, int32_t count);
// Maps count bytes in place through the outbound table.
void TranslateBufferToFile(char* bytes, int32_t count);

const uint8_t* InboundCharTable();
const uint8_t* OutboundCharTable();
