// The rows of a selection's information.

#include "layers/selection/TSelectionAtom.h"

#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionMessage.h"

namespace {

// Whether the message tells of the end of that selection.
bool IsEndOf(const TMessage& message, const TSelection* selection)
{
    if (message.GetMessage() != msg_SelectionDying)
        return false;
    const auto* dying = dynamic_cast<const TSelectionMessage*>(&message);
    return dying == nullptr || dying->GetSelection() == selection;
}

} // namespace

TSelectionAtom::TSelectionAtom(int32_t fieldID, int32_t section, const LString& label, TSelection* selection,
                               SelectionSituation* situation)
    : TInfoAtom(fieldID, section, label), mSelection(selection), mSituation(situation)
{
    if (mSelection != nullptr)
        mSelection->AddListener(this);
}

TSelectionAtom::~TSelectionAtom()
{
    if (mSelection != nullptr)
        mSelection->RemoveListener(this);
}

void TSelectionAtom::GetValueText(LString& outText)
{
    outText.AssignCString("");
    if (mSelection != nullptr)
        mSelection->GetInfoFieldValue(GetCode(), mSituation, outText, this);
}

void TSelectionAtom::ListenToMessage(TMessage& message)
{
    if (mSelection != nullptr && IsEndOf(message, mSelection)) {
        mSelection->RemoveListener(this);
        mSelection = nullptr;
    }
}

TDescriptionAtom::TDescriptionAtom(int32_t fieldID, int32_t section, TSelection* selection, const LString& label)
    : TInfoAtom(fieldID, section, label), mSelection(selection)
{
    if (mSelection != nullptr)
        mSelection->AddListener(this);
}

TDescriptionAtom::~TDescriptionAtom()
{
    if (mSelection != nullptr)
        mSelection->RemoveListener(this);
}

void TDescriptionAtom::ListenToMessage(TMessage& message)
{
    if (mSelection != nullptr && IsEndOf(message, mSelection)) {
        mSelection->RemoveListener(this);
        mSelection = nullptr;
    }
}
