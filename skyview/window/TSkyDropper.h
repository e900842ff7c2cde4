#pragma once
// The drop areas of a sky window. TSkyDropper takes drags over the sky view: the plug-ins are
// offered them, the sky object under the pointer is followed while a plug-in asks for it and
// becomes the selection on the drop, and an object dragged from inside the program ('xCEN' of the
// private format) centres the view. TDocDropper adds files dragged from the desktop: a document
// file replaces what the window shows (unsaved changes are asked about first), an options file
// applies its defaults to the window's situation as one undoable step.

#include "framework/dragdrop/LDropArea.h"
#include "platform/quicktime/Files.h"
#include "platform/powerplant/FourCharCode.h"

#include <memory>

class TScene;
class TSelection;
class TSituation;
class TSkyWindowDocument;

// The private format's flavour of a sky object: a reference to a selection of this program.
constexpr OSType kCentreObjectFlavour = FourCC("xCEN");
// Sounds of a drag entering, leaving and a file being taken.
constexpr int16_t kDropEnterSound = 9021;
constexpr int16_t kDropLeaveSound = 9022;
constexpr int16_t kDropFileSound = 9023;
// Views wider than this (radians) also offer the constellation under the pointer.
constexpr double kWideDropView = 1.0471975511965976;

// The first file of a file drop: true only when the drag delivers CF_HDROP and the first path has
// 3 to 259 characters and makes its file reference. outFile is cleared first.
bool GetDroppedFile(IDataObject* data, FSSpec& outFile);

class TSkyDropper : public LDragAndDrop
{
public:
    TSkyDropper(const LWindow* windowKey, LPane* pane, TSituation* situation);
    ~TSkyDropper() override;

    void SetScene(TScene* scene) { mScene = scene; }
    TScene* GetScene() const { return mScene; }
    const TSelection* GetCandidate() const { return mCandidate.get(); }
    bool WantsObjectFeedback() const { return mObjectFeedback; }

    void HiliteDropArea(IDataObject* data) override;
    void UnhiliteDropArea(IDataObject* data) override;
    bool ItemIsAcceptable(IDataObject* data, int32_t item) override;
    void EnterDropArea(IDataObject* data, bool mayHilite) override;
    void LeaveDropArea(IDataObject* data) override;
    void InsideDropArea(IDataObject* data) override;
    void ReceiveDragItem(IDataObject* data, int32_t item, uint32_t flags, const TRect16& rect) override;

    virtual bool CanAcceptObject(TSelection* object);
    virtual void ReceiveObject(TSelection* object, bool modifier);

    // The selection a drag of this program carries; null for any other drag.
    static TSelection* GetDraggedObject(IDataObject* data);

protected:
    void PlayDropSound(int16_t id) const;

private:

    TSituation* mSituation; // not owned
    TScene* mScene = nullptr; // not owned
    bool mObjectFeedback = false;
    std::unique_ptr<TSelection> mCandidate;
};

class TDocDropper : public TSkyDropper
{
public:
    TDocDropper(const LWindow* windowKey, LPane* pane, TSkyWindowDocument* document);

    bool ItemIsAcceptable(IDataObject* data, int32_t item) override;
    void ReceiveDragItem(IDataObject* data, int32_t item, uint32_t flags, const TRect16& rect) override;

private:
    TSkyWindowDocument* mDocument; // not owned
};
