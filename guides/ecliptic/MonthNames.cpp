// The month names of the ecliptic guides.
#include "guides/ecliptic/MonthNames.h"

#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "foundation/valuelist/ValuePairComparators.h"
#include "layers/framework/LayerServices.h"
#include "platform/powerplant/LException.h"

#include <cstdlib>
#include <exception>

namespace {

constexpr const char* kMonthKeys[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct RunMonthNames {
    bool lookedUp = false;
    std::unique_ptr<TValueList> names;
};

RunMonthNames& Run()
{
    static RunMonthNames sRun;
    return sRun;
}

struct FreeBlock {
    void operator()(char* block) const { std::free(block); }
};

} // namespace

std::unique_ptr<TValueList> ReadMonthNamesFile(const FSSpec& file)
{
    try {
        LFileStream stream(file);
        stream.OpenDataFork(fsRdPerm);
        const int32_t length = stream.GetLength();
        if (length < 0 || length > kMonthNamesMaxBytes)
            return nullptr;
        int32_t read = 0;
        std::unique_ptr<char, FreeBlock> block(stream.ReadDataForkToBlock(read));
        LDataStream text(block.get(), block ? read : 0);
        return std::make_unique<TValueList>(text, true, TFastValuePairComparator::GetComparator(), false);
    } catch (const LException&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void GetMonthName(const TValueList* names, int month, LStr255& outText)
{
    const LStr255 key(kMonthKeys[month % 12]);
    outText = key;
    if (names != nullptr) {
        LStr255 value;
        if (names->GetString(key, value) && value.Length() > 0)
            outText = value;
        return;
    }
    if (const TLanguageTranslator* translator = GetLayerTranslator()) {
        LStr255 translated;
        if (translator->Translate(LStr255(int16_t(10090), int16_t(13)), key, translated) && translated.Length() > 0)
            outText = translated;
    }
}

const TValueList* GetRunMonthNames()
{
    RunMonthNames& run = Run();
    if (!run.lookedUp) {
        run.lookedUp = true;
        FSSpec file;
        if (FindStandardFile(1, LStr255(""), LStr255("MonthNames.txt"), file, false) == 0)
            run.names = ReadMonthNamesFile(file);
    }
    return run.names.get();
}

void ForgetRunMonthNames()
{
    Run().lookedUp = false;
    Run().names.reset();
}
