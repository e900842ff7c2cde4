#pragma once
// Radio groups: an attachment that keeps one of its member controls on, and a view that does the
// same for its control sub-panes. A member turning on sends message 203; the member that was on
// before is set to 0.

#include "framework/panes/LView.h"
#include "framework/panes/PaneAttachments.h"
#include "platform/powerplant/LListener.h"

#include <vector>

class LControl;

class LRadioGroup : public LStreamAttachment, public LListener {
public:
    static constexpr OSType kClassID = FourCC("radg");

    LRadioGroup();
    // The record: the attachment record, a count (int16) and that many pane ids (int32). The
    // group finds its members when its host's creation is complete.
    explicit LRadioGroup(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void AddRadio(LControl* radio);
    void ExecuteSelf(MessageT message, void* ioParam) override;
    void ListenToMessage(TMessage& message) override;
    LControl* GetCurrentRadio() const { return mCurrent; }

private:
    std::vector<int32_t> mMemberIDs;
    LControl* mCurrent = nullptr; // not owned
};

class LRadioGroupView : public LView, public LListener {
public:
    static constexpr OSType kClassID = FourCC("rgpv");

    // The record: the view record, then the pane id of the radio button that starts on.
    explicit LRadioGroupView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;
    // Turns that button on; its 203 turns the previous one off.
    void SetCurrentRadioID(int32_t id);
    // -1 when no button is on.
    int32_t GetCurrentRadioID() const;

private:
    int32_t mInitialID = 0;
    LControl* mCurrent = nullptr; // not owned: a sub-pane
};
