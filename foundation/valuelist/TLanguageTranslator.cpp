// Translation tables of the user interface.

#include "foundation/valuelist/TLanguageTranslator.h"

#include "foundation/files/LFileStream.h"
#include "foundation/folders/LocalizedFiles.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/ValueListKeys.h"

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

constexpr uint8_t kDataFolder = 1;

// What passes the longest key a value list can carry is cut.
LStr255 TranslationKey(const LString& category, const LString& text)
{
    LStr255 key(category);
    key += '_';
    key += text;
    const std::string_view kept = CutToKeyLimit(std::string_view(key.Chars(), key.Length()));
    key.AssignBytes(kept.data(), uint8_t(kept.size()));
    return key;
}

struct FreeBlock {
    void operator()(char* block) const { std::free(block); }
};

} // namespace

TLanguageTranslator::TLanguageTranslator(const LString& baseName)
{
    const LStr255 subfolder(kValueListWords, int16_t(18));
    const LStr255 ending(int16_t(5001), int16_t(2));
    if (FindLocalizedFile(kDataFolder, subfolder, baseName, ending, mFileSpec, false, true) != noErr)
        return;
    LFileStream file(mFileSpec);
    file.OpenDataFork(fsRdPerm);
    int32_t length = 0;
    std::unique_ptr<char, FreeBlock> block(file.ReadDataForkToBlock(length));
    LDataStream stream(block.get(), block ? length : 0);
    Read(stream, true, true);
    mLoaded = true;
}

TLanguageTranslator::~TLanguageTranslator()
{
    try {
        Save();
    } catch (...) {
        // Nothing may leave a destructor; the table keeps its previous content.
    }
}

bool TLanguageTranslator::Translate(const LString& category, const LString& text, LString& outText) const
{
    outText = text;
    if (!mLoaded)
        return false;
    LStr255 translation;
    if (!GetString(TranslationKey(category, text), translation))
        return false;
    outText = translation;
    return true;
}

bool TLanguageTranslator::AddTranslation(const LString& category, const LString& text, const LString& translation)
{
    const LStr255 key = TranslationKey(category, text);
    if (ValueListKeyFault(std::string_view(key.Chars(), key.Length())) != nullptr)
        return false; // a text with a line break cannot be a key of the table
    SetString(key, translation, false);
    mChanged = true;
    return true;
}

OSErr TLanguageTranslator::Save()
{
    if (!mChanged)
        return noErr;
    if (mFileSpec.name[0] == 0)
        return fnfErr;
    const OSErr result = WriteFile(mFileSpec);
    if (result == noErr)
        mChanged = false;
    return result;
}
