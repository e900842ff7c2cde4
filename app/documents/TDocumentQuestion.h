#pragma once
// A question about a document that waits for the user's answer ('ok  ', 'not!' or 'othr'). The
// document it is about is forgotten when the document goes; then an answer does nothing.

#include "platform/powerplant/FourCharCode.h"

class TNocturoDoc;

constexpr OSType kAnswerSave = FourCC("ok  ");
constexpr OSType kAnswerCancel = FourCC("not!");
constexpr OSType kAnswerDontSave = FourCC("othr");

class TDocumentQuestion {
public:
    explicit TDocumentQuestion(TNocturoDoc* document) : mDocument(document) {}
    virtual ~TDocumentQuestion() = default;
    TDocumentQuestion(const TDocumentQuestion&) = delete;
    TDocumentQuestion& operator=(const TDocumentQuestion&) = delete;

    // Carries out the answer once; later answers, and answers after the document went, do
    // nothing.
    virtual void Answer(OSType answer) = 0;
    void ForgetDocument() { mDocument = nullptr; }
    TNocturoDoc* GetDocument() const { return mDocument; }

protected:
    // The document, forgotten from now on (null when it went already).
    TNocturoDoc* TakeDocument()
    {
        TNocturoDoc* document = mDocument;
        mDocument = nullptr;
        return document;
    }

private:
    TNocturoDoc* mDocument; // not owned; cleared by the document's destructor
};
