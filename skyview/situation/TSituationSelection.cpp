// The situation's selection queries, the whole-list replacement and the undoable selection change.

#include "skyview/situation/TSituation.h"

#include "astro/location/StreamVersion.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "layers/selection/TSelection.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/SituationServices.h"

namespace {
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kRedoTexts = 11001;
constexpr int16_t kClearSelectionText = 26;
constexpr int16_t kAddToSelectionText = 64;
constexpr int16_t kRemoveFromSelectionText = 65;
} // namespace

bool TSituation::HasSelection() const { return mSelection->GetCount() > 0; }

TSelection* TSituation::GetSoleSelection() const
{
    return mSelection->GetCount() == 1 ? mSelection->GetAt(1) : nullptr;
}

bool TSituation::FindSelected(const TSelection* object, TSelection*& outFound) const
{
    outFound = nullptr;
    return object != nullptr && mSelection->FindEqual(object, outFound);
}

bool TSituation::IsSelected(const TSelection* object) const
{
    TSelection* found = nullptr;
    return FindSelected(object, found);
}

void TSituation::ReplaceSelectionList(TSelectionList* list)
{
    if (list == nullptr)
        return;
    mSelection->DeleteAll();
    mSelection.reset(list);
}

void TSituation::RefreshScene(TSituationScene* scene, bool)
{
    if (scene != nullptr)
        scene->RefreshPane();
}

void TSituation::ChangeSelectionUndoable(const TSelection* object, bool remove, bool clearFirst)
{
    auto change = [&] {
        if (clearFirst)
            SetSelection(nullptr);
        if (object == nullptr)
            return;
        if (remove)
            Deselect(*object, false);
        else
            AddToSelection(object, true, false);
    };
    // A whole-document step where a document owns the situation; else a plain change.
    SituationServices& services = GetSituationServices();
    TSituationDocument* document = services.findDocument ? services.findDocument(this) : nullptr;
    if (document == nullptr) {
        change();
        return;
    }
    const int16_t item = object == nullptr ? kClearSelectionText
                                           : (remove ? kRemoveFromSelectionText : kAddToSelectionText);
    LStr255 undoText(kUndoTexts, item), redoText(kRedoTexts, item);
    if (object != nullptr) {
        LStr255 name;
        object->GetName(name, this);
        undoText.ReplaceParameter(1, name);
        redoText.ReplaceParameter(1, name);
    }
    auto snapshot = std::make_unique<TFastHandleStream>(2000);
    document->WriteStream(*snapshot, kCurrentStreamVersion);
    change();
    PostAction(new TUberAction(std::move(snapshot), *document, undoText, redoText, true));
}
