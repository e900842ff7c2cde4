#pragma once
// The answer to the question how to save a document that has no file while a favourites
// browser is linked to it: as a favourite, as a document file of its own, or not at all.

#include "app/documents/TDocumentQuestion.h"

class TSaveAsFavouriteOrTextFileCompletion : public TDocumentQuestion {
public:
    explicit TSaveAsFavouriteOrTextFileCompletion(TNocturoDoc* document) : TDocumentQuestion(document) {}
    // 'ok  ' saves through the browser (nothing when it has gone), 'othr' through the save
    // dialog, 'not!' nothing; the window is released in every case.
    void Answer(OSType answer) override;
};
