// Walking an array while it changes.

#include "platform/powerplant/LArrayIterator.h"

#include <algorithm>

LArrayIterator::LArrayIterator(const LArray& array, int from) : mArray(&array)
{
    mArray->AttachIterator(this);
    ResetTo(from);
}

LArrayIterator::~LArrayIterator()
{
    if (mArray != nullptr)
        mArray->DetachIterator(this);
}

void LArrayIterator::ResetTo(int from)
{
    mOnItem = false;
    mPosition = (from == from_End && mArray != nullptr) ? mArray->GetCount() + 1 : 1;
}

bool LArrayIterator::Next(void* outItem)
{
    if (mArray == nullptr)
        return false;
    const ArrayIndexT target = mOnItem ? mPosition + 1 : mPosition;
    if (target < 1 || target > mArray->GetCount())
        return false;
    if (outItem != nullptr)
        mArray->FetchItemAt(target, outItem);
    mPosition = target;
    mOnItem = true;
    return true;
}

bool LArrayIterator::Previous(void* outItem)
{
    if (mArray == nullptr)
        return false;
    const ArrayIndexT target = std::min(mPosition - 1, mArray->GetCount());
    if (target < 1)
        return false;
    if (outItem != nullptr)
        mArray->FetchItemAt(target, outItem);
    mPosition = target;
    mOnItem = true;
    return true;
}

void LArrayIterator::ItemsInserted(uint32_t count, ArrayIndexT atIndex)
{
    // Items inserted before the current item (or before the gap) move it along; items
    // inserted right at the gap are the ones Next gives.
    if (mOnItem ? atIndex <= mPosition : atIndex < mPosition)
        mPosition += ArrayIndexT(count);
}

void LArrayIterator::ItemsRemoved(uint32_t count, ArrayIndexT atIndex)
{
    const ArrayIndexT end = atIndex + ArrayIndexT(count); // first index after the removed run
    if (mPosition >= end) {
        mPosition -= ArrayIndexT(count);
    } else if (mPosition > atIndex || (mOnItem && mPosition == atIndex)) {
        // The current item (or the gap) was inside the removed run: stand between the
        // neighbours of the run.
        mPosition = atIndex;
        mOnItem = false;
    }
}
