// The program's translation table.

#include "app/startup/StartupTranslator.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/folders/LocalizedFiles.h"
#include "foundation/folders/SubfolderPaths.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"

#include <cstdio>

TLanguageTranslator* gLanguageTranslator = nullptr;

namespace {
constexpr uint8_t kDataFolder = 1;
constexpr int16_t kTranslationSubfolder = 18;
// A name no translation file carries: the table made with it stays empty.
const char kNoTable[] = "";
} // namespace

void MakeLanguageTranslator(const LString& fileName)
{
    DeleteLanguageTranslator();
    try {
        gLanguageTranslator = new TLanguageTranslator(fileName);
        return;
    } catch (const LException&) {
        // The file does not parse: below.
    }
    FSSpec found{};
    const LStr255 subfolder(kValueListWords, kTranslationSubfolder);
    const LStr255 ending(int16_t(5001), int16_t(2));
    if (FindLocalizedFile(kDataFolder, subfolder, fileName, ending, found, false, true) == noErr) {
        LStr255 name;
        GetFSSpecName(found, name);
        const OSErr moved = MoveFileAside(found, name);
        std::fprintf(stderr, "Nocturo: the translation table \"%.*s\" could not be read and %s\n",
                     int(name.Length()), name.Chars(), moved == noErr ? "was set aside" : "is left out");
    }
    gLanguageTranslator = new TLanguageTranslator(LStr255(kNoTable));
}

void DeleteLanguageTranslator()
{
    delete gLanguageTranslator;
    gLanguageTranslator = nullptr;
}
