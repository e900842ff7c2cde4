// The answer to the closing question.

#include "app/documents/TConfirmCloseCompletion.h"

#include "app/documents/TNocturoDoc.h"

void TConfirmCloseCompletion::Finish(TNocturoDoc& document)
{
    if (mThen)
        mThen();
    else
        document.Close();
}

void TConfirmCloseCompletion::Answer(OSType answer)
{
    TNocturoDoc* document = GetDocument();
    if (document == nullptr || mAnswering)
        return; // the document is gone (only the window is released), or answered already
    auto& services = GetDocumentServices();
    auto cancelQuit = [&services] {
        if (services.cancelQuit)
            services.cancelQuit();
    };
    if (answer == kAnswerSave) {
        // The question stays pending while the save (and its dialog) runs, so that nothing asks
        // about the document a second time meanwhile.
        mAnswering = true;
        const bool saved = document->SaveInPlaceOrAsk();
        document = TakeDocument(); // null when the document went meanwhile
        if (document == nullptr)
            return;
        document->ReleaseQuestion(this);
        if (!saved) {
            cancelQuit(); // the save failed or its dialog was cancelled: the document stays
            return;
        }
        Finish(*document);
        return;
    }
    document = TakeDocument();
    document->ReleaseQuestion(this);
    if (answer == kAnswerDontSave) {
        Finish(*document);
    } else {
        cancelQuit();
    }
}
