#include "layers/selection/SearchScopes.h"

#include "foundation/folders/ProgramFolders.h"

namespace {

int32_t sNextScopeID = 2000;

int32_t Order(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

const TDatabaseMenuItem& ItemAt(const void* item)
{
    return **static_cast<const TDatabaseMenuItem* const*>(item);
}

} // namespace

int32_t TFindMenuItemComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const TDatabaseMenuItem& a = ItemAt(item1);
    const TDatabaseMenuItem& b = ItemAt(item2);
    if (const int32_t byGroup = Order(a.group, b.group); byGroup != 0)
        return byGroup;
    LStr255 nameA(a.name);
    LStr255 nameB(b.name);
    nameA.MakeUpper();
    nameB.MakeUpper();
    return LString::CompareBytes(nameA.Chars(), nameB.Chars(), nameA.Length(), nameB.Length());
}

LStr255 ExtractLeadingField(const LString& text, unsigned char delimiter)
{
    for (int i = 1; i <= int(text.Length()); ++i)
        if (text[i] == delimiter)
            return LStr255(text.Chars(), uint8_t(i - 1));
    return LStr255(text);
}

int32_t CompareNamesIgnoringBlanks(const LString& a, const LString& b)
{
    LStr255 x(a);
    LStr255 y(b);
    x.RemoveChar(' ');
    y.RemoveChar(' ');
    x.MakeUpperAnsi();
    y.MakeUpperAnsi();
    const int16_t order = LString::CompareBytes(x.Chars(), y.Chars(), x.Length(), y.Length());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int32_t TDelimitedStringComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const LStr255 a(static_cast<const unsigned char*>(item1));
    const LStr255 b(static_cast<const unsigned char*>(item2));
    return CompareNamesIgnoringBlanks(ExtractLeadingField(a, mDelimiter), ExtractLeadingField(b, mDelimiter));
}

int32_t TakeSearchScopeID()
{
    return sNextScopeID++;
}

OSErr MakeDataFolderFileSpec(const LString& fileName, FSSpec& outSpec)
{
    int16_t volume = 0;
    int32_t folder = 0;
    LStr255 path;
    GetDataFolder(volume, folder, path);
    path.AppendString(fileName);
    return FSMakeFSSpec(volume, folder, path.ConstTextPtr(), &outSpec);
}
