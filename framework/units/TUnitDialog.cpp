// The unit dialog's two buttons and its placement.

#include "framework/units/TUnitDialog.h"

#include "framework/panes/LControl.h"

namespace {

UnitDialogPlacement sDefaultPlacement;
UnitDialogPlacement* sPlacement = nullptr;

} // namespace

void TUnitDialog::SetPlacement(UnitDialogPlacement* placement)
{
    sPlacement = placement;
}

UnitDialogPlacement& TUnitDialog::GetPlacement()
{
    return sPlacement != nullptr ? *sPlacement : sDefaultPlacement;
}

void TUnitDialog::OnCreationComplete()
{
    LDialogBox::OnCreationComplete();
    if (auto* add = dynamic_cast<LControl*>(FindPaneByID(kUnitAddButton))) {
        if (!add->HasListener(this))
            add->AddListener(this);
        add->Enable();
    }
    if (auto* remove = dynamic_cast<LControl*>(FindPaneByID(kUnitRemoveButton))) {
        if (!remove->HasListener(this))
            remove->AddListener(this);
        remove->Disable();
    }
}

void TUnitDialog::ReceiveMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case 900:
    case 901: {
        UnitDialogPlacement& placement = GetPlacement();
        placement.bounds = GetContainerScreenRect();
        placement.firstFlag = false;
        break;
    }
    case kUnitAddButton:
        HandleAddButton();
        break;
    default:
        break;
    }
}
