#pragma once
// The below-horizon alert of a centring and its answer. When the object to centre stands below
// the horizon, the scene explains it (when it transits and rises, or that it does not rise and set
// in the usual way) and offers to hide the horizon (editions that offer it) or to set the time to
// the object's transit. The completion waits, attached to the sky window, while the alert is open:
// OK hides the horizon and centres, or sets the time to the transit and centres without zoom; the
// third button does the latter; Cancel does nothing. Any answer ends it: it detaches itself from
// the window and deletes itself.

#include "framework/dialogs/TCompletionObject.h"

#include <cstdint>
#include <memory>

class LWindow;
class TScene;
class TSelection;

class THideHorizonBeforeCenteringCompletion : public TCompletionObject {
public:
    // The scene and window are not owned; the object is copied (the caller's may go at once).
    THideHorizonBeforeCenteringCompletion(TScene* scene, LWindow* window, const TSelection& object, int16_t undoItem,
                                          bool zoom, bool centring, bool select, bool undoable,
                                          double transitJulianDate);
    ~THideHorizonBeforeCenteringCompletion() override;

    // 'ok  ', 'othr' and 'not!' as above. Always false: the answer is not passed on.
    bool DoCommand(CommandT command, void* ioParam) override;

    // Shows the alert for the object below the horizon of the scene (steps of the explanation:
    // the rise and transit from half a day on, the texts of list 10265, the buttons by edition).
    static void Explain(TScene& scene, const TSelection& object, int16_t undoItem, bool zoom, bool centring,
                        bool select, bool undoable);

private:
    void Detach();

    TScene* mScene;   // not owned
    LWindow* mWindow; // not owned
    std::unique_ptr<TSelection> mObject;
    int16_t mUndoItem;
    bool mZoom;
    bool mCentring;
    bool mSelect;
    bool mUndoable;
    double mTransit;
};
