#pragma once
// What the sky window reaches above itself: the document that owns it (the documents code
// implements TSkyWindowDocument and sets the document under construction around the build of
// each window), the program's screens beyond the main one, the button-bar setting and the
// sounds. Until the neighbours exist each answers "none".

#include "math/Points.h"

#include <cstdint>
#include <functional>

class TScene;
class TSelection;
class TSituation;
struct FSSpec;
struct IDataObject;

class TSkyWindowDocument
{
public:
    virtual ~TSkyWindowDocument() = default;
    virtual TSituation* GetSituation() const = 0;
    virtual bool HasUnsavedChanges() const = 0;
    // Asks the document to quit with the save option ('ask ': the user is asked).
    virtual void AttemptQuit(uint32_t saveOption) = 0;
    virtual void Close() = 0;
    // The dome view message of the scene (dome controllers).
    virtual void SendDomeView(TScene*) {}
    // A file dropped on the window takes the document's place; unsaved changes are asked about
    // first, and Cancel keeps them.
    virtual void ReplaceWithFile(const FSSpec&) {}
    // A dropped options file: its defaults go to every layer of the situation as one undoable
    // step.
    virtual void ApplyOptionsFileUndoably(const FSSpec&) {}
    // The document's file; null while it was never saved.
    virtual const FSSpec* GetDocumentFile() const { return nullptr; }
};

struct SkyWindowServices {
    // The bounds of the screens other than the main one, in screen coordinates (empty: none).
    std::function<int32_t()> countMonitors;
    std::function<bool(TRect16& outBounds)> findSecondScreen;
    // The program-wide button-bar setting (true: the last show or hide showed it).
    bool buttonBarShown = true;
    // The scroll-bars-shown preference.
    bool scrollBarsShown = true;
    std::function<void(int16_t id)> playSound;
    // The plug-ins offered a drag over the sky view: whether one takes it, and whether one wants
    // the object under the pointer followed. Absent: no plug-in manager.
    std::function<void(IDataObject* data, bool& outAccepts, bool& outFollowObject)> offerDragToPlugIns;
    // The drop delivered to the plug-ins with the object under the pointer (may be null).
    std::function<void(IDataObject* data, const TSelection* candidate)> deliverDropToPlugIns;
};

SkyWindowServices& GetSkyWindowServices();
