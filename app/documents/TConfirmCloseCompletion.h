#pragma once
// The answer to the question about a document's unsaved changes, carried out when the user
// answers: save and close, close without saving, or cancel (which also cancels a quit). The
// document it holds is forgotten when the document goes; then an answer only releases the window.

#include "platform/powerplant/FourCharCode.h"

#include <functional>

class TNocturoDoc;

constexpr OSType kAnswerSave = FourCC("ok  ");
constexpr OSType kAnswerCancel = FourCC("not!");
constexpr OSType kAnswerDontSave = FourCC("othr");

class TConfirmCloseCompletion {
public:
    // After a save or don't-save answer the document is closed, or, when given, then() runs in
    // place of the close (opening another file into the document asks this way).
    explicit TConfirmCloseCompletion(TNocturoDoc* document, std::function<void()> then = {})
        : mDocument(document), mThen(std::move(then)) {}
    // Carries out the answer once; later answers do nothing.
    void Answer(OSType answer);
    void ForgetDocument() { mDocument = nullptr; }
    TNocturoDoc* GetDocument() const { return mDocument; }

private:
    void Finish(TNocturoDoc& document);

    TNocturoDoc* mDocument; // not owned; cleared by the document's destructor
    std::function<void()> mThen;
};
