#pragma once
// The resource compiler: readable sources under resources/ (see resources/README.md) become the
// entries of a resource file. Every error names its place as "file:line: message".

#include "platform/quicktime/ResourceFileFormat.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace rescomp {

// A UTF-8 text as Windows-1252 bytes; false (and the offending character in outError) when the
// text is not UTF-8 or holds a character Windows-1252 lacks.
bool Utf8ToWindows1252(const std::string& utf8, std::string& outBytes, std::string& outError);

// The id a source file's name begins with ("5000.txt", "-1.bin", "128-splash.png").
bool ParseResourceId(const std::string& fileName, int16_t& outId);

// A string list source: the 'STR#' data (count, then length-prefixed items).
bool CompileStringList(const std::string& text, const std::string& fileName,
                       std::vector<uint8_t>& outData, std::vector<std::string>& outErrors);

// A single-strings source: one ('STR ' id, data) pair per line.
bool CompileSingleStrings(const std::string& text, const std::string& fileName,
                          std::vector<std::pair<int16_t, std::vector<uint8_t>>>& outStrings,
                          std::vector<std::string>& outErrors);

// A character table source: exactly 256 hexadecimal bytes.
bool CompileCharTable(const std::string& text, const std::string& fileName,
                      std::vector<uint8_t>& outData, std::vector<std::string>& outErrors);

// A sound source: "rate <hz>" (8000-48000, default 22050) first, then "tone <hz> <ms> <percent>"
// and "silence <ms>" lines in order; the program's sound form ("NSND", rate, sample count, 16-bit
// big-endian mono samples).
bool CompileSound(const std::string& text, const std::string& fileName, std::vector<uint8_t>& outData,
                  std::vector<std::string>& outErrors);

// A text traits source: "size", "style", "justification", "mode", "colour r g b" and
// "font <name>" lines (any of them, each once); the 16 + 1 + n byte record, font number 0.
bool CompileTextTraits(const std::string& text, const std::string& fileName,
                       std::vector<uint8_t>& outData, std::vector<std::string>& outErrors);

// A cursor source: "image <file>" (a PNG beside the source, at most 256 x 256) and
// "hotspot <v> <h>" inside it; the hot spot as two big-endian int16 values, then the PNG bytes.
bool CompileCursor(const std::string& text, const std::string& fileName,
                   const std::filesystem::path& folder, std::vector<uint8_t>& outData,
                   std::vector<std::string>& outErrors);

// True when the bytes are a PNG image (by signature and header) of at most maxSide on each side.
bool CheckPNG(const std::string& bytes, int maxSide, const std::string& fileName,
              std::vector<std::string>& outErrors);

// A window template (WIND) from its source: bounds, kind, visible, closebox, reference, title
// and position lines, compiled in machine order (little-endian).
bool CompileWindowTemplate(const std::string& text, const std::string& fileName,
                           std::vector<uint8_t>& outData, std::vector<std::string>& outErrors);

// Every source below root, in a stable order (type, then id).
// A view resource (PPob) from its source: objects with their fields in record order, begs and
// ends blocks, dopl and comm lines; file:line errors for a bad superview, nesting deeper than 32
// levels or an unknown field.
bool CompileViewResource(const std::string& text, const std::string& fileName,
                         std::vector<uint8_t>& outData, std::vector<std::string>& outErrors);
// A listener-link list (RidL): pane ids, numbers or four-character codes, in order.
bool CompileListenerLinks(const std::string& text, const std::string& fileName,
                          std::vector<uint8_t>& outData, std::vector<std::string>& outErrors);

// The program's Win32 menus ('WMNU'): "popup \"title\"" ... "end" blocks holding
// "item <id> \"text\" [greyed] [checked]" and "separator" lines; ids 1..65535, texts at most 255
// bytes, popups at most 16 deep. Accelerator tables ('WACC'): "<keys> <command>" lines such as
// "Ctrl+Shift+Z 128" or "F3 4004". Both written in the Win32 layer's template forms.
bool CompileWin32Menu(const std::string& text, const std::string& fileName,
                      std::vector<uint8_t>& outData, std::vector<std::string>& outErrors);
bool CompileAccelerators(const std::string& text, const std::string& fileName,
                         std::vector<uint8_t>& outData, std::vector<std::string>& outErrors);
bool ParseAcceleratorKeys(const std::string& keys, uint8_t& outFlags, uint16_t& outKey,
                          std::string& outError);
// Menu resources addressed by name get fixed ids: "MBAR_TARN" is 133, the Moraine edition's bar
// (resources/README.md).
constexpr int16_t kNamedMenuBarId = 133;
bool NamedMenuResourceId(const std::string& stem, int16_t& outId);
// A popup menu (MENU): an optional "title" line and one quoted item a line (the string lists'
// form); the media layer's record: int16 id, the title and the items as length-prefixed strings
// after a 16-bit count.
bool CompileMenu(const std::string& text, const std::string& fileName, int16_t id,
                 std::vector<uint8_t>& outData, std::vector<std::string>& outErrors);

bool CompileResourceFolder(const std::filesystem::path& root,
                           std::vector<ResourceFileEntry>& outEntries,
                           std::vector<std::string>& outErrors);
// Several source folders into one resource file; a type and id in two of them is an error.
bool CompileResourceFolders(const std::vector<std::filesystem::path>& roots,
                            std::vector<ResourceFileEntry>& outEntries,
                            std::vector<std::string>& outErrors);

} // namespace rescomp
