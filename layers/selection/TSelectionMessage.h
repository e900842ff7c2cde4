#pragma once
// A message that also carries a selection (or none) and a context pointer (or none): the
// selection changes of a situation and the going-away message of a selection use it.

#include "platform/powerplant/TMessage.h"

class TSelection;

// Broadcast by a selection from its destructor, carrying it.
constexpr MessageT msg_SelectionDying = 10400;

class TSelectionMessage : public TMessage
{
public:
    TSelectionMessage(MessageT message, TSelection* selection, void* context = nullptr)
        : TMessage(message, 0, nullptr), mSelection(selection), mContext(context)
    {
    }
    TSelection* GetSelection() const { return mSelection; }
    void* GetContext() const { return mContext; }

private:
    TSelection* mSelection;
    void* mContext;
};
