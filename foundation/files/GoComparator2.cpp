#include "foundation/files/GoComparator2.h"

#include "foundation/strings/LString.h"
#include "foundation/strings/NameSuffixes.h"
#include "foundation/strings/PStrings.h"

#include <cstdlib>

TOrderedFileEntry::~TOrderedFileEntry()
{
    std::free(mDisplayName);
    std::free(mSecondName);
}

void TOrderedFileEntry::SetFromFileName(const LString& fileName)
{
    LStr255 name(fileName);
    LStr255 suffix;
    int32_t order = kUnordered;
    SplitNameSuffixes(name, suffix, &order);
    std::free(mDisplayName);
    std::free(mSecondName);
    mDisplayName = NewPStringCopy(name.ConstTextPtr());
    mSecondName = suffix.Length() > 0 ? NewPStringCopy(suffix.ConstTextPtr()) : nullptr;
    mOrder = order;
}

int32_t TGoComparator2::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const auto* a = *static_cast<const TOrderedFileEntry* const*>(item1);
    const auto* b = *static_cast<const TOrderedFileEntry* const*>(item2);
    return a->mOrder < b->mOrder ? -1 : (a->mOrder > b->mOrder ? 1 : 0);
}

TGoComparator2& GetGoComparator2()
{
    static TGoComparator2 sComparator;
    return sComparator;
}
