// Information rows: the label and the base answers.

#include "astro/location/TInfoAtom.h"

TInfoAtom::TInfoAtom(int32_t code, int32_t group, const LString& label)
    : mCode(code), mGroup(group), mLabel(label)
{
}

TInfoAtom::~TInfoAtom() = default;

void TInfoAtom::GetLabel(LString& outLabel) const { outLabel = mLabel; }

void TInfoAtom::GetValueText(LString&) {}

bool TInfoAtom::IsLive() const { return false; }

void DeleteInfoAtoms(TArray<TInfoAtom*>& rows)
{
    for (ArrayIndexT index = ArrayIndexT(rows.GetCount()); index >= 1; --index) {
        TInfoAtom* row = nullptr;
        if (rows.FetchItemAt(index, row))
            delete row;
    }
    rows.RemoveAllItems();
}

void DeleteInfoAtoms(TArray<TInfoAtom*>*& list)
{
    if (list == nullptr)
        return;
    DeleteInfoAtoms(*list);
    delete list;
    list = nullptr;
}
