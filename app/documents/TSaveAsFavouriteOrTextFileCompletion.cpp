// The answer to the favourite-or-file question.

#include "app/documents/TSaveAsFavouriteOrTextFileCompletion.h"

#include "app/documents/TNocturoDoc.h"

void TSaveAsFavouriteOrTextFileCompletion::Answer(OSType answer)
{
    TNocturoDoc* document = TakeDocument();
    if (document == nullptr)
        return;
    document->ReleaseQuestion(this);
    if (answer == kAnswerSave) {
        if (TDocumentFavourites* favourites = document->GetFavouritesBrowser())
            favourites->SaveFavourite(*document);
    } else if (answer == kAnswerDontSave) {
        document->DoSaveAs();
    }
}
