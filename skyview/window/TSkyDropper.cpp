#include "skyview/window/TSkyDropper.h"

#include "foundation/files/FileTypes.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/dragdrop/TCorvaneDataObject.h"
#include "layers/framework/TLayer.h"
#include "layers/selection/TSelection.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/SkyWindowServices.h"

#include <cstring>

namespace {

constexpr int16_t kUndoGoTo = 50;
constexpr int16_t kCentreUndoTexts = 11000;
constexpr size_t kShortestDroppedPath = 3;
constexpr size_t kLongestDroppedPath = 259;
constexpr UINT kDroppedPathBuffer = 260;
constexpr int32_t kShiftKey = 16;
constexpr int32_t kControlKey = 17;

OSType DroppedFileType(IDataObject* data, FSSpec& outFile)
{
    if (!GetDroppedFile(data, outFile))
        return 0;
    bool usable = true;
    const OSType type = GetFileTypeByExtension(outFile, usable);
    if (!usable)
        return 0;
    if (type == FourCC("xDOC") || type == FourCC("TEXT") || type == FourCC("xOPT"))
        return type;
    return 0;
}

} // namespace

bool GetDroppedFile(IDataObject* data, FSSpec& outFile)
{
    outFile = FSSpec{};
    if (data == nullptr)
        return false;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (data->QueryGetData(&format) != S_OK)
        return false;
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK)
        return false;
    bool found = false;
    const HDROP drop = medium.hGlobal;
    if (drop != nullptr && DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0) > 0) {
        char path[kDroppedPathBuffer] = {};
        const UINT length = DragQueryFileA(drop, 0, path, kDroppedPathBuffer);
        // A longer path was cut to fit the buffer: it names another file, so it is refused.
        if (length >= kShortestDroppedPath && length <= kLongestDroppedPath && std::strlen(path) == length) {
            FSSpec file{};
            if (NativePathNameToFSSpec(path, &file, false) == noErr) {
                outFile = file;
                found = true;
            }
        }
    }
    ReleaseStgMedium(&medium);
    return found;
}

// ---- TSkyDropper ----

TSkyDropper::TSkyDropper(const LWindow* windowKey, LPane* pane, TSituation* situation)
    : LDragAndDrop(windowKey, pane), mSituation(situation)
{
}

TSkyDropper::~TSkyDropper() = default;

void TSkyDropper::PlayDropSound(int16_t id) const
{
    const auto& play = GetSkyWindowServices().playSound;
    if (play)
        play(id);
}

TSelection* TSkyDropper::GetDraggedObject(IDataObject* data)
{
    // Only a drag this program started: another program's format 525 carries no object of ours.
    const TCorvaneDataObject* ours = TCorvaneDataObject::FromData(data);
    if (ours == nullptr)
        return nullptr;
    TSelection* object = nullptr;
    int32_t count = int32_t(sizeof object);
    if (ours->GetDragData(kCentreObjectFlavour, &object, count) != noErr || count != int32_t(sizeof object))
        return nullptr;
    return object;
}

void TSkyDropper::HiliteDropArea(IDataObject*)
{
    if (mScene == nullptr)
        return;
    mScene->SetDropHighlight(true);
    mScene->Refresh();
}

void TSkyDropper::UnhiliteDropArea(IDataObject*)
{
    if (mScene == nullptr)
        return;
    mScene->SetDropHighlight(false);
    mScene->Refresh();
}

bool TSkyDropper::ItemIsAcceptable(IDataObject* data, int32_t)
{
    const auto& offer = GetSkyWindowServices().offerDragToPlugIns;
    if (offer) {
        bool accepts = false;
        bool follow = false;
        offer(data, accepts, follow);
        mObjectFeedback = follow;
        if (accepts || follow)
            return true;
    } else {
        mObjectFeedback = false;
    }
    TSelection* object = GetDraggedObject(data);
    return object != nullptr && CanAcceptObject(object);
}

void TSkyDropper::EnterDropArea(IDataObject* data, bool mayHilite)
{
    LDragAndDrop::EnterDropArea(data, mayHilite);
    PlayDropSound(kDropEnterSound);
}

void TSkyDropper::LeaveDropArea(IDataObject* data)
{
    LDragAndDrop::LeaveDropArea(data);
    mCandidate.reset();
    PlayDropSound(kDropLeaveSound);
}

void TSkyDropper::InsideDropArea(IDataObject*)
{
    if (!mObjectFeedback || mScene == nullptr || mScene->GetProjectorPointer() == nullptr)
        return;
    TPoint16 mouse{};
    mScene->GetMouseLocation(mouse);
    const FPoint point{float(mouse.v), float(mouse.h)};
    TProjector& projector = *mScene->GetProjectorPointer();
    std::unique_ptr<TSelection> hit;
    if (projector.IsWindowPointInside(point)) {
        hit.reset(mScene->FindObjectAt(point));
        double width = 0.0;
        double height = 0.0;
        projector.GetFieldOfView(width, height, false);
        if (hit == nullptr && (width > kWideDropView || height > kWideDropView) && mSituation != nullptr) {
            if (TLayer* constellations = mSituation->FindLayerById(kConstellationLayerID))
                hit.reset(constellations->FindSelectionNear(mScene, point.v, point.h,
                                                            7.0 * projector.GetInverseScale(), false));
        }
    }
    if (hit != nullptr && mCandidate != nullptr && hit->IsEqual(*mCandidate))
        return; // the same object: the first copy stays
    mCandidate = std::move(hit);
}

void TSkyDropper::ReceiveDragItem(IDataObject* data, int32_t, uint32_t, const TRect16&)
{
    const auto& deliver = GetSkyWindowServices().deliverDropToPlugIns;
    if (deliver)
        deliver(data, mCandidate.get());
    if (mCandidate != nullptr && mSituation != nullptr) {
        mSituation->SetSelection(mCandidate.get());
        mCandidate.reset();
    }
    TSelection* object = GetDraggedObject(data);
    if (object != nullptr && CanAcceptObject(object))
        ReceiveObject(object, IsKeyDown(kControlKey)); // the command key, as the drop happens
}

bool TSkyDropper::CanAcceptObject(TSelection*)
{
    return mScene != nullptr;
}

void TSkyDropper::ReceiveObject(TSelection* object, bool modifier)
{
    if (mScene == nullptr || object == nullptr)
        return;
    mScene->CentreOnObject(object->Clone(), modifier, false, true, false, true, kCentreUndoTexts, kUndoGoTo);
}

// ---- TDocDropper ----

TDocDropper::TDocDropper(const LWindow* windowKey, LPane* pane, TSkyWindowDocument* document)
    : TSkyDropper(windowKey, pane, document != nullptr ? document->GetSituation() : nullptr), mDocument(document)
{
}

bool TDocDropper::ItemIsAcceptable(IDataObject* data, int32_t item)
{
    if (TSkyDropper::ItemIsAcceptable(data, item))
        return true;
    FSSpec file{};
    return mDocument != nullptr && DroppedFileType(data, file) != 0;
}

void TDocDropper::ReceiveDragItem(IDataObject* data, int32_t item, uint32_t flags, const TRect16& rect)
{
    FSSpec file{};
    // Shift held as the file lands leaves it to the sky view, which takes no files.
    const OSType type = IsKeyDown(kShiftKey) || mDocument == nullptr ? 0 : DroppedFileType(data, file);
    if (type == 0) {
        TSkyDropper::ReceiveDragItem(data, item, flags, rect);
        return;
    }
    PlayDropSound(kDropFileSound);
    if (type == FourCC("xOPT"))
        mDocument->ApplyOptionsFileUndoably(file);
    else
        mDocument->ReplaceWithFile(file);
}
