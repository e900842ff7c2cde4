// The press-only control.

#include "app/shell/TDismisser.h"

void TDismisser::ClickSelf(MouseDownRecord&)
{
    // Nothing is sent when the value message is 0.
    BroadcastValueMessage();
}
