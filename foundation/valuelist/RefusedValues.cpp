#include "foundation/valuelist/RefusedValues.h"

#include <algorithm>

namespace {
StRefusedValues* sGathering = nullptr;
} // namespace

void NoteRefusedValue(const char* what)
{
    if (sGathering == nullptr || what == nullptr)
        return;
    std::vector<std::string>& notes = sGathering->mNotes;
    if (std::find(notes.begin(), notes.end(), what) == notes.end())
        notes.emplace_back(what);
}

StRefusedValues::StRefusedValues() : mOuter(sGathering)
{
    sGathering = this;
}

StRefusedValues::~StRefusedValues()
{
    sGathering = mOuter;
}

std::string StRefusedValues::JoinedNotes() const
{
    std::string text;
    for (size_t i = 0; i < mNotes.size(); ++i) {
        if (i > 0)
            text += i + 1 == mNotes.size() ? " and " : ", ";
        text += "the " + mNotes[i];
    }
    return text;
}
