#pragma once
// The name order of selection lists: the translated display names (at most 255 characters)
// compared byte by byte as unsigned values; a name that begins another comes first. By character
// code and case-sensitive, not a language-aware order.

#include <cstdint>

class SelectionSituation;
class TSelection;

class TSelectionListComparator
{
public:
    // Negative, zero or positive.
    int16_t Compare(const TSelection& first, const TSelection& second) const;
    // The situation the names are translated for (null: none).
    void SetSituation(SelectionSituation* situation) { mSituation = situation; }
    SelectionSituation* GetSituation() const { return mSituation; }

    // The program-wide instance.
    static TSelectionListComparator& Get();

private:
    SelectionSituation* mSituation = nullptr;
};
