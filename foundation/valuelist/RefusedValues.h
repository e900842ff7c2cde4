#pragma once
// The values a reading refused or moved into their range (a date that is not a number, a latitude
// beyond the pole, a gaze that is not finite), gathered while a document is read so that the
// document can say so once. Outside a gathering a note goes nowhere: preferences and undo steps
// read the same keys and keep their own ways of handling them.

#include <string>
#include <vector>

// Notes what was refused ("latitude", "date"); each name counts once per gathering.
void NoteRefusedValue(const char* what);

// Gathers the notes of its lifetime; gatherings nest, the innermost takes the notes.
class StRefusedValues {
public:
    StRefusedValues();
    ~StRefusedValues();
    StRefusedValues(const StRefusedValues&) = delete;
    StRefusedValues& operator=(const StRefusedValues&) = delete;

    const std::vector<std::string>& GetNotes() const { return mNotes; }
    // "the latitude, the date and the gaze altitude" (empty when nothing was refused).
    std::string JoinedNotes() const;

private:
    friend void NoteRefusedValue(const char* what);
    std::vector<std::string> mNotes;
    StRefusedValues* mOuter;
};
