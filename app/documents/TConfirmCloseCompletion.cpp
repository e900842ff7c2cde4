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
    TNocturoDoc* document = TakeDocument();
    if (document == nullptr)
        return; // the document is gone: only the window is released
    document->ReleaseQuestion(this);
    auto& services = GetDocumentServices();
    auto cancelQuit = [&services] {
        if (services.cancelQuit)
            services.cancelQuit();
    };
    if (answer == kAnswerSave) {
        if (!document->SaveInPlaceOrAsk()) {
            cancelQuit(); // the save failed or its dialog was cancelled: the document stays
            return;
        }
        Finish(*document);
    } else if (answer == kAnswerDontSave) {
        Finish(*document);
    } else {
        cancelQuit();
    }
}
