#pragma once
// The program's alerts: one alert window (view 3091) fitted to its two texts and up to three
// button titles, run modally by a dialog handler until a button answers. Installed as the
// foundation's alert routine, so every DoAlert of the program shows this window.

#include "foundation/services/FrameworkServices.h"

#include <cstdint>

class LStr255;
class LWindow;
class TCompletionObject;

// The alert's view resource and listener links.
constexpr int16_t kAlertViewID = 3091;
// A string list id that leaves the whole alert as its resource has it.
constexpr int16_t kAlertAsResource = 32767;
// The panes of the alert window.
constexpr int32_t kAlertMessagePane = FourCC("MSG ");
constexpr int32_t kAlertInfoPane = FourCC("Info");
constexpr int32_t kAlertOKButton = 900;
constexpr int32_t kAlertCancelButton = 901;
constexpr int32_t kAlertOtherButton = FourCC("Othe");

// Shows the alert for the window (null: none) and answers 'ok  ', 'not!' or 'othr'. The texts
// are copied; their "@NC" and "@V" markers are replaced through the foundation's text filter
// (which also answers 'ok  ' unseen for an edition that shows no alerts).
OSType RunDialogAlert(int16_t kind, int16_t listID, const LStr255& message,
                      const LStr255& explanation, int16_t okCode, int16_t cancelCode,
                      int16_t otherCode, LWindow* owner);

// The alert on behalf of the owner window (brought to the front); the completion (may be null)
// is attached to the window while the alert runs and then receives the answer as a command.
void DoAlertWithCompletion(int16_t listID, const LStr255& message, const LStr255& explanation,
                           int16_t okCode, int16_t cancelCode, int16_t otherCode,
                           TCompletionObject* completion, LWindow* owner);

// A yes-or-no question without a third button and without owner: true for 'ok  '.
bool DoConfirmAlert(int16_t listID, const LStr255& message, const LStr255& explanation,
                    int16_t okCode, int16_t cancelCode);

// What the foundation's DoAlert does once the dialogs are installed (the owner HWND is mapped
// to its program window).
OSType ShowAlertDialog(const AlertRequest& request);

// Installs the dialog alert as the foundation's alert routine and IsDialogMessageA as the
// shell's dialog-message handler. The program calls it once its resource file is open.
void InstallDialogs();
