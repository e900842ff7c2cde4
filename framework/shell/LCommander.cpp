// The command chain: target switching and duty states, command and key dispatch, actions.

#include "framework/shell/LCommander.h"

#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LAction.h"

#include <memory>

LCommander* LCommander::sTarget = nullptr;
LCommander* LCommander::sDefaultCommander = nullptr;
LCommander* LCommander::sTopCommander = nullptr;
bool LCommander::sMenusNeedUpdate = false;
LCommander::CommanderHook LCommander::sFocusHook = nullptr;
LCommander::SpaceKeyHook LCommander::sSpaceKeyHook = nullptr;
int LCommander::sKeyDispatchDepth = 0;

namespace {
// Bounds the walks that callbacks could otherwise keep going (a chain deeper than this is a bug).
constexpr int kMaxChainSteps = 4096;
} // namespace

LCommander::LCommander()
{
    JoinChain(sDefaultCommander);
}

LCommander::LCommander(LCommander* super)
{
    JoinChain(super);
}

void LCommander::JoinChain(LCommander* super)
{
    LCommander::SetSuperCommander(super);
    sDefaultCommander = this;
}

LCommander::~LCommander()
{
    LCommander* super = mSuperCommander;
    // 1. The target's chain gives the target up to the supercommander.
    if (mDuty == TriState::On) {
        if (sTarget != nullptr)
            sTarget->OnStoppedBeingTarget();
        if (sTarget != nullptr)
            sTarget->TakeChainOffDuty(super);
        LCommander::SetSuperCommander(nullptr);
        MakeTarget(super);
        LCommander::SetSuperCommander(super);
    }
    // 2. The sub-commanders go, last first.
    while (mSubCommanders.GetCount() > 0) {
        LCommander* sub = mSubCommanders[index_Last];
        mSubCommanders.RemoveItemsAt(1, mSubCommanders.GetCount());
        delete sub;
    }
    // 3. Leave the supercommander.
    LCommander::SetSuperCommander(nullptr);
    // 4. Never leave a deleted commander as the target.
    if (sTarget == this) {
        MakeTarget(super);
        if (sTarget == this)
            sTarget = super;
    }
    // 5.
    if (sDefaultCommander == this)
        sDefaultCommander = nullptr;
    if (sTopCommander == this)
        sTopCommander = nullptr;
}

void LCommander::SetSuperCommander(LCommander* super)
{
    if (mSuperCommander != nullptr)
        mSuperCommander->RemoveSubCommander(this);
    mSuperCommander = super;
    if (super != nullptr)
        super->AddSubCommander(this);
}

bool LCommander::MayCloseSub(LCommander*)
{
    return true;
}

bool LCommander::ConfirmQuit(uint32_t saveOption)
{
    TArrayIterator<LCommander*> iterator(mSubCommanders);
    for (LCommander* sub = nullptr; iterator.Next(sub);)
        if (!sub->ConfirmQuit(saveOption))
            return false;
    return ConfirmQuitSelf(saveOption);
}

bool LCommander::ConfirmQuitSelf(uint32_t)
{
    return true;
}

void LCommander::RestoreTarget()
{
    LCommander* deepest = this;
    for (int step = 0; step < kMaxChainSteps; ++step) {
        LCommander* latent = deepest->FindLatentSub();
        if (latent == nullptr)
            break;
        deepest = latent;
    }
    SwitchTarget(deepest);
}

LCommander* LCommander::FindLatentSub() const
{
    TArrayIterator<LCommander*> iterator(mSubCommanders);
    for (LCommander* sub = nullptr; iterator.Next(sub);)
        if (sub->mDuty == TriState::Latent)
            return sub;
    return nullptr;
}

void LCommander::SetLatentChain(LCommander* sub)
{
    if (mDuty == TriState::On)
        return;
    LCommander* start = this;
    for (LCommander* c = sub; c != nullptr; c = c->mSuperCommander) {
        if (c == this) {
            start = sub;
            break;
        }
    }
    // Clear the old trails at every level from the start up to this commander.
    for (LCommander* level = start;; level = level->mSuperCommander) {
        for (int step = 0; step < kMaxChainSteps; ++step) {
            LCommander* latent = level->FindLatentSub();
            if (latent == nullptr)
                break;
            latent->mDuty = TriState::Off;
        }
        if (level == this)
            break;
    }
    // Lay the new trail from the start up to (not including) this commander.
    for (LCommander* c = start; c != this; c = c->mSuperCommander)
        c->mDuty = TriState::Latent;
}

bool LCommander::DispatchCommand(CommandT command, void* ioParam)
{
    if (!ExecuteAttachments(command, ioParam))
        return true;
    return DoCommand(command, ioParam);
}

bool LCommander::DoCommand(CommandT command, void* ioParam)
{
    return mSuperCommander != nullptr && mSuperCommander->DispatchCommand(command, ioParam);
}

void LCommander::DispatchCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                       uint16_t& outMark, unsigned char* outName)
{
    SCommandStatus status{command, &outEnabled, &outUsesMark, &outMark, outName};
    if (ExecuteAttachments(msg_CommandStatus, &status))
        GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

void LCommander::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                  uint16_t& outMark, unsigned char* outName)
{
    if (mSuperCommander != nullptr) {
        mSuperCommander->DispatchCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    outEnabled = false;
    outUsesMark = false;
}

bool LCommander::DispatchKey(const FrameworkEvent& event)
{
    // The sky view reacts once per key, where the key enters the chain, not at every commander
    // it passes on its way up.
    if (sKeyDispatchDepth == 0 && event.message == 0x20 && sSpaceKeyHook != nullptr)
        sSpaceKeyHook();
    struct Depth {
        Depth() { ++sKeyDispatchDepth; }
        ~Depth() { --sKeyDispatchDepth; }
    } depth;
    if (!ExecuteAttachments(msg_KeyPress, const_cast<FrameworkEvent*>(&event)))
        return true;
    return HandleKey(event);
}

bool LCommander::HandleKey(const FrameworkEvent& event)
{
    return mSuperCommander != nullptr && mSuperCommander->DispatchKey(event);
}

void LCommander::SubmitAction(LAction* action)
{
    sMenusNeedUpdate = true;
    if (!ExecuteAttachments(msg_PostAction, action))
        return; // an undo keeper took it
    if (mSuperCommander != nullptr) {
        mSuperCommander->SubmitAction(action);
        return;
    }
    if (action == nullptr)
        return;
    std::unique_ptr<LAction> holder(action); // deleted also when performing it raises
    holder->Redo();
    holder->Finalize();
}

void LCommander::AddSubCommander(LCommander* sub)
{
    mSubCommanders.AddItem(sub);
}

void LCommander::RemoveSubCommander(LCommander* sub)
{
    mSubCommanders.Remove(sub);
}

bool LCommander::MayBecomeTarget(LCommander* newTarget)
{
    return mSuperCommander == nullptr || mSuperCommander->MayBecomeTarget(newTarget);
}

bool LCommander::MayStopBeingTarget(LCommander* newTarget)
{
    return mSuperCommander == nullptr || mSuperCommander->MayStopBeingTarget(newTarget);
}

void LCommander::OnBecameTarget()
{
    if (sFocusHook != nullptr)
        sFocusHook(this);
}

void LCommander::PutOnDuty(LCommander* newTarget)
{
    if (mDuty == TriState::On)
        return;
    if (mSuperCommander != nullptr)
        mSuperCommander->PutOnDuty(newTarget);
    TArrayIterator<LCommander*> iterator(mSubCommanders);
    for (LCommander* sub = nullptr; iterator.Next(sub);)
        sub->mDuty = TriState::Off;
    mDuty = TriState::On;
    OnPutOnDuty(newTarget);
}

void LCommander::TakeChainOffDuty(LCommander* stopCommander)
{
    LCommander* c = this;
    for (int step = 0; step < kMaxChainSteps && c != nullptr; ++step) {
        c->mDuty = TriState::Latent;
        c->OnTakenOffDuty();
        LCommander* super = c->mSuperCommander;
        if (super == stopCommander) {
            c->mDuty = TriState::Off;
            return;
        }
        c = super; // a null supercommander with a stop commander given: the top stays Latent
    }
}

bool LCommander::SwitchTarget(LCommander* commander)
{
    if (commander == sTarget)
        return true;
    if (sTarget != nullptr && !sTarget->MayStopBeingTarget(commander))
        return false;
    if (commander != nullptr && !commander->MayBecomeTarget(commander))
        return false;
    SwitchTargetTo(commander);
    return true;
}

void LCommander::SwitchTargetTo(LCommander* commander)
{
    if (commander == sTarget)
        return;
    if (commander == nullptr) {
        if (sTarget != nullptr)
            sTarget->TakeChainOffDuty(nullptr);
        if (sTarget != nullptr)
            sTarget->OnStoppedBeingTarget();
        MakeTarget(nullptr);
        return;
    }
    if (sTarget == nullptr) {
        commander->PutOnDuty(commander);
        MakeTarget(commander);
        return;
    }
    LCommander* ancestor = commander;
    for (int step = 0; ancestor != nullptr && ancestor->mDuty != TriState::On; ++step)
        ancestor = step < kMaxChainSteps ? ancestor->mSuperCommander : nullptr;

    // Tell the old target; when that made a third commander the target, tell that one too.
    LCommander* told = sTarget;
    told->OnStoppedBeingTarget();
    for (int step = 0; step < kMaxChainSteps && sTarget != nullptr && sTarget != commander &&
                       sTarget != told;
         ++step) {
        told = sTarget;
        told->OnStoppedBeingTarget();
    }

    if (sTarget == nullptr) {
        commander->PutOnDuty(commander);
        MakeTarget(commander);
    } else if (sTarget == commander) {
        return;
    } else if (ancestor == sTarget) {
        commander->PutOnDuty(commander);
        MakeTarget(commander);
    } else if (ancestor == commander) {
        sTarget->TakeChainOffDuty(commander);
        MakeTarget(commander);
    } else {
        sTarget->TakeChainOffDuty(ancestor);
        commander->PutOnDuty(commander);
        MakeTarget(commander);
    }
}

void LCommander::MakeTarget(LCommander* commander)
{
    sTarget = commander;
    if (commander == nullptr)
        return;
    sMenusNeedUpdate = true;
    commander->OnBecameTarget();
    int step = 0;
    for (LCommander* c = commander; c != nullptr && step < kMaxChainSteps; c = c->mSuperCommander, ++step)
        c->OnTargetChainChanged();
}

bool LCommander::IsSyntheticCommand(CommandT command, int16_t& outMenuID, int16_t& outItem)
{
    if (command >= 0)
        return false;
    const int64_t negated = -int64_t(command); // INT32_MIN negates without overflow here
    const int64_t menuID = negated >> 16;
    if (menuID <= 0 || menuID > 0x7FFF)
        return false;
    outMenuID = int16_t(menuID);
    outItem = int16_t(negated & 0xFFFF);
    return true;
}
