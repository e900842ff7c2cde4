#include "timeloc/fov/TFOVUnitDialog.h"

#include "foundation/strings/LString.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "framework/panes/LControl.h"
#include "timeloc/toolbar/ZoomLevels.h"

TFOVUnitDialog::TFOVUnitDialog(LStream* stream) : TUnitDialog(stream) {}

LRegisteredObject* TFOVUnitDialog::CreateFromStream(LStream* stream) { return new TFOVUnitDialog(stream); }

TFOVUnitDialog::~TFOVUnitDialog() = default;

void TFOVUnitDialog::OnCreationComplete()
{
    TUnitDialog::OnCreationComplete();
    LPane* box = FindPaneByID(kShowBox);
    if (box == nullptr)
        return;
    box->SetValue(gShowEquipmentInFieldMenu ? 1 : 0);
    if (auto* control = dynamic_cast<LControl*>(box))
        control->AddListener(this);
}

void TFOVUnitDialog::ReceiveMessage(TMessage& message)
{
    if (message.GetMessage() == MessageT(kShowBox)) {
        gShowEquipmentInFieldMenu = message.GetData1() == 1;
        return;
    }
    TUnitDialog::ReceiveMessage(message);
}

void TFOVUnitDialog::FormatUnitValue(double angle, LString& outText) const
{
    FormatAngleLargestUnit(angle, outText, true);
}
