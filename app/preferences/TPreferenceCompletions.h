#pragma once
// The answers to the preferences dialog's two questions that cannot be undone. Each waits,
// attached to the asking window, while its alert is up, and deletes itself once it has an
// answer: OK does the work, Cancel (or the hidden third button) only ends the question.
//
// - restoring the factory settings: OK first closes the dialog (which saves the preferences
//   file), then resets the online-update settings, every preference (the user's copies of the
//   default files are replaced by the factory copies), the star colours, and refreshes every
//   scene;
// - clearing the star cache: OK deletes the star catalogue's cache files; the dialog stays.

#include "framework/dialogs/TCompletionObject.h"

class LWindow;
class TPreferenceDialog;

class TFactoryDefaultsCompletion : public TCompletionObject {
public:
    explicit TFactoryDefaultsCompletion(TPreferenceDialog* dialog);
    // Always false: the answer is not passed on.
    bool DoCommand(CommandT command, void* ioParam) override;

private:
    TPreferenceDialog* mDialog; // not owned
};

class TClearStarCacheCompletion : public TCompletionObject {
public:
    explicit TClearStarCacheCompletion(LWindow* window);
    bool DoCommand(CommandT command, void* ioParam) override;

    // Asks the question over the window (a panel's owner window, may be null).
    static void Ask(LWindow* window);

private:
    LWindow* mWindow; // not owned
};
