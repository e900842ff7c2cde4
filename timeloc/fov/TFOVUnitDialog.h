#pragma once
// The field-of-view unit dialog ('FUni', view 3402): one check box 'Show' that mirrors and sets
// whether the field-of-view menu lists the user's equipment and indicators
// (gShowEquipmentInFieldMenu), at once and with no pending copy. It lists no fixed fields: its add
// and remove buttons change nothing. OK and Cancel record where the dialog stands and leave it
// open. Nothing in the program opens it yet.

#include "framework/units/TUnitDialog.h"

class LString;

class TFOVUnitDialog : public TUnitDialog {
public:
    static constexpr OSType kClassID = FourCC("FUni");
    static constexpr int16_t kViewID = 3402;
    static constexpr int32_t kShowBox = FourCC("Show");

    explicit TFOVUnitDialog(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TFOVUnitDialog() override;

    // Shows the switch in the box.
    void OnCreationComplete() override;
    // 'Show': the switch is on exactly when the box's value is 1; the rest as every unit dialog.
    void ReceiveMessage(TMessage& message) override;
    void HandleAddButton() override {}

    // An angle (radians) as the fixed fields are named: its largest whole unit ("30°", "15′").
    virtual void FormatUnitValue(double angle, LString& outText) const;
};
