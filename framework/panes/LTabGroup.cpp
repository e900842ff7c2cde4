// The tab group's rotation of the target among its sub-commanders.

#include "framework/panes/LTabGroup.h"

#include "framework/shell/FrameworkEvent.h"

LRegisteredObject* LTabGroup::CreateFromStream(LStream*) { return new LTabGroup; }

bool LTabGroup::HandleKey(const FrameworkEvent& event)
{
    if (event.kind == kEventKeyDown && (event.message & 0xFF) == '\t')
        return RotateTarget((event.modifiers & kModifierShift) != 0);
    return LCommander::HandleKey(event);
}

bool LTabGroup::RotateTarget(bool backward)
{
    const TArray<LCommander*>& subs = GetSubCommanders();
    const int32_t count = subs.GetCount();
    if (count == 0)
        return false;
    // The sub-commander of this group that holds the target, counted from 1; 0 when none.
    int32_t from = 0;
    for (LCommander* c = GetTarget(); c != nullptr && from == 0; c = c->GetSuperCommander())
        if (c->GetSuperCommander() == this)
            from = subs.FetchIndexOf(c);
    int32_t index = from;
    for (int32_t step = 0; step < count; ++step) {
        index = backward ? (index <= 1 ? count : index - 1) : (index >= count ? 1 : index + 1);
        LCommander* candidate = subs[index];
        if (candidate->DoCommand(cmd_BecomeTabTarget, nullptr)) {
            if (!candidate->IsTarget())
                SwitchTarget(candidate);
            return true;
        }
    }
    return false;
}
