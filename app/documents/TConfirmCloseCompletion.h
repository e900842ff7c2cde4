#pragma once
// The answer to the question about a document's unsaved changes, carried out when the user
// answers: save and close, close without saving, or cancel (which also cancels a quit). The
// document it holds is forgotten when the document goes; then an answer does nothing.

#include "app/documents/TDocumentQuestion.h"

#include <functional>

class TConfirmCloseCompletion : public TDocumentQuestion {
public:
    // After a save or don't-save answer the document is closed, or, when given, then() runs in
    // place of the close (opening another file into the document asks this way).
    explicit TConfirmCloseCompletion(TNocturoDoc* document, std::function<void()> then = {})
        : TDocumentQuestion(document), mThen(std::move(then)) {}
    void Answer(OSType answer) override;

private:
    void Finish(TNocturoDoc& document);

    std::function<void()> mThen;
    bool mAnswering = false; // a save answer runs
};
