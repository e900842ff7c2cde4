#pragma once
// The base of the dialogs that edit a unit list: it listens to its add button (enabled) and its
// remove button (disabled until a subclass enables it), and records where it stood when OK or
// Cancel ends it.

#include "framework/dialogs/LDialogBox.h"
#include "math/Points.h"

// The dialog's buttons.
constexpr int32_t kUnitAddButton = FourCC("AddN");
constexpr int32_t kUnitRemoveButton = FourCC("Remo");

// Where the program's unit dialogs open: the application keeps it with its preferences.
struct UnitDialogPlacement {
    TRect16 bounds;        // the client area on the screen: top, left, bottom, right
    bool firstFlag = true; // cleared once a dialog has recorded its place
};

class TUnitDialog : public LDialogBox {
public:
    explicit TUnitDialog(LStream* stream) : LDialogBox(stream) {}

    void OnCreationComplete() override;
    // 900 and 901 record the placement; the add button's message calls HandleAddButton; every
    // other message (the remove button's, 10016) is left alone and not passed on.
    void ReceiveMessage(TMessage& message) override;
    virtual void HandleAddButton() = 0;

    // The placement the dialogs record into (not owned; the application installs its own,
    // until then one of the framework's stands in).
    static void SetPlacement(UnitDialogPlacement* placement);
    static UnitDialogPlacement& GetPlacement();
};
