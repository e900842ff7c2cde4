#pragma once
// The answer to the question of command 4507: whether the view of a situation becomes the
// default view of new sky windows. It waits, attached to the sky window, while the question is
// open; OK hands the situation to the application (SituationServices::storeDefaultView), Cancel
// changes nothing. Either answer ends it: it detaches itself from the window and deletes itself.

#include "framework/dialogs/TCompletionObject.h"

class LWindow;
class TSituation;

class TDefaultViewOptionsCompletion : public TCompletionObject {
public:
    // The situation and the window the question is asked for (either may be null; not owned).
    TDefaultViewOptionsCompletion(TSituation* situation, LWindow* window);

    // 'ok  ' stores the view, 'not!' and 'othr' only end the question. Always false: the answer
    // is not passed on.
    bool DoCommand(CommandT command, void* ioParam) override;

    // Command 4507: asks the question of list 10030 (items 19, 20, OK titled by 21, Cancel, no
    // third button) on behalf of the situation's sky window.
    static void Ask(TSituation& situation);

private:
    void Detach();

    TSituation* mSituation; // not owned
    LWindow* mWindow;       // not owned
};
