#pragma once
// The links of the command chain. Commanders form a tree; one of them is the target, where
// commands and keys start before they travel up through the supercommanders. The chain from the
// target to the top is on duty; a branch that lost the target keeps a latent trail so that the
// target can be restored into it. Main thread only.

#include "platform/powerplant/LAttachable.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>

class LAction;
struct FrameworkEvent;

using CommandT = int32_t;

// Duty states (the framework's tri-state).
enum class TriState : uint8_t { Off = 0, Latent = 1, On = 2 };

// Attachment messages the chain offers.
constexpr MessageT msg_KeyPress = 814;
constexpr MessageT msg_CommandStatus = 815;
constexpr MessageT msg_PostAction = 816;

// Commands that every chain knows.
constexpr CommandT cmd_About = 101;
constexpr CommandT cmd_New = 102;
constexpr CommandT cmd_Open = 103;
constexpr CommandT cmd_Close = 104;
constexpr CommandT cmd_Quit = 110;
constexpr CommandT cmd_Undo = 111;
constexpr CommandT cmd_Cut = 112;
constexpr CommandT cmd_Copy = 113;
constexpr CommandT cmd_Paste = 114;
constexpr CommandT cmd_SelectAll = 116;
// Asked first when the menus are refreshed, so that run-time menus are filled before the walk.
constexpr CommandT cmd_FillRuntimeMenus = 4511;

// The record offered with msg_CommandStatus.
struct SCommandStatus {
    CommandT command;
    bool* enabled;
    bool* usesMark;
    uint16_t* mark;
    unsigned char* name; // a length-prefixed buffer of 256 bytes
};

class LCommander : public virtual LAttachable {
public:
    // Joins the default commander (when there is one) and becomes the default commander.
    LCommander();
    // Joins the given supercommander (null: none) and becomes the default commander.
    explicit LCommander(LCommander* super);
    // Gives up the target to the supercommander, deletes the sub-commanders last first, leaves.
    ~LCommander() override;

    virtual void SetSuperCommander(LCommander* super);
    virtual bool MayCloseSub(LCommander* sub);
    virtual bool ConfirmQuit(uint32_t saveOption);
    virtual void RestoreTarget();
    virtual LCommander* FindLatentSub() const;
    virtual void SetLatentChain(LCommander* sub);
    virtual bool DispatchCommand(CommandT command, void* ioParam);
    virtual bool DoCommand(CommandT command, void* ioParam);
    virtual void DispatchCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                       uint16_t& outMark, unsigned char* outName);
    virtual void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                  uint16_t& outMark, unsigned char* outName);
    virtual bool DispatchKey(const FrameworkEvent& event);
    virtual bool HandleKey(const FrameworkEvent& event);
    // Takes ownership of the action (null allowed).
    virtual void SubmitAction(LAction* action);
    virtual void AddSubCommander(LCommander* sub);
    virtual void RemoveSubCommander(LCommander* sub);
    virtual bool ConfirmQuitSelf(uint32_t saveOption);
    virtual bool MayBecomeTarget(LCommander* newTarget);
    virtual bool MayStopBeingTarget(LCommander* newTarget);
    virtual void OnBecameTarget();
    virtual void OnStoppedBeingTarget() {}
    virtual void OnPutOnDuty(LCommander*) {}
    virtual void OnTakenOffDuty() {}
    virtual void OnTargetChainChanged() {}

    void PutOnDuty(LCommander* newTarget);
    void TakeChainOffDuty(LCommander* stopCommander);

    LCommander* GetSuperCommander() const { return mSuperCommander; }
    const TArray<LCommander*>& GetSubCommanders() const { return mSubCommanders; }
    TriState GetDutyState() const { return mDuty; }
    bool IsOnDuty() const { return mDuty == TriState::On; }
    bool IsTarget() const { return sTarget == this; }

    // Makes a commander the target when the old target may stop and the new one may become it.
    static bool SwitchTarget(LCommander* commander);
    static void SwitchTargetTo(LCommander* commander);
    // Sets the target without any duty changes.
    static void MakeTarget(LCommander* commander);
    // A negative command -(menu id x 65536 + item) with a positive menu id.
    static bool IsSyntheticCommand(CommandT command, int16_t& outMenuID, int16_t& outItem);

    static LCommander* GetTarget() { return sTarget; }
    static LCommander* GetDefaultCommander() { return sDefaultCommander; }
    static void SetDefaultCommander(LCommander* commander) { sDefaultCommander = commander; }
    static LCommander* GetTopCommander() { return sTopCommander; }
    static void SetTopCommander(LCommander* commander) { sTopCommander = commander; }
    static bool GetMenusNeedUpdate() { return sMenusNeedUpdate; }
    static void SetMenusNeedUpdate(bool needUpdate) { sMenusNeedUpdate = needUpdate; }

    // What a commander that is also a pane does on becoming the target (give its native window
    // the keyboard focus); installed by the pane code. And the current sky view's space-bar
    // reaction, which a typed space reaches before any commander; installed by the sky view.
    using CommanderHook = void (*)(LCommander*);
    static void SetFocusHook(CommanderHook hook) { sFocusHook = hook; }
    using SpaceKeyHook = void (*)();
    static void SetSpaceKeyHook(SpaceKeyHook hook) { sSpaceKeyHook = hook; }

private:
    void JoinChain(LCommander* super);

    LCommander* mSuperCommander = nullptr; // not owned
    TArray<LCommander*> mSubCommanders;    // owned: deleted with this commander
    TriState mDuty = TriState::Off;

    static LCommander* sTarget;
    static LCommander* sDefaultCommander;
    static LCommander* sTopCommander;
    static bool sMenusNeedUpdate;
    static CommanderHook sFocusHook;
    static SpaceKeyHook sSpaceKeyHook;
    static int sKeyDispatchDepth;
};
