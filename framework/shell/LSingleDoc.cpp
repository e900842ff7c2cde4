// A document of one window and one file.

#include "framework/shell/LSingleDoc.h"

LSingleDoc::LSingleDoc(LCommander* superCommander)
    : LDocument(superCommander)
{
}

LSingleDoc::~LSingleDoc() = default;

void LSingleDoc::SetFile(const FSSpec& file, uint8_t fileFlag)
{
    mFile = file;
    mFileFlag = fileFlag;
    SetSpecified(true);
}

bool LSingleDoc::MayCloseSub(LCommander* sub)
{
    if (sub != nullptr && sub == mWindow) {
        AttemptClose(true);
        return false;
    }
    return true;
}
