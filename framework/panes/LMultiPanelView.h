#pragma once
// A view that shows one of several panels, each built from its own view resource on first use,
// and switches between them by index (counted from 1; 0 is none) or by its switch message.

#include "framework/panes/LView.h"
#include "platform/powerplant/LListener.h"

#include <vector>

class LCommander;

class LMultiPanelView : public LView, public LListener {
public:
    static constexpr OSType kClassID = FourCC("mpvw");
    static constexpr uint16_t kAppendPanel = 65535;

    // The record: the view record, a panel count (int16), the panels' view resource ids (int16
    // each), the initial index (int16), the switch message (int32) and flags (byte; 1 makes every
    // panel at creation).
    explicit LMultiPanelView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;

    // The panel, made on first use; null for 0 or an index beyond the count.
    LView* GetPanel(uint16_t index);
    virtual LView* CreatePanel(uint16_t index);
    virtual void ShowPanel(uint16_t index);
    // Nothing for the current index or one beyond the count. The side panels' views refine it.
    virtual void SwitchToPanel(uint16_t index, bool deleteOld);
    void AddPanel(int16_t resourceId, LView* panel, uint16_t position = kAppendPanel);
    void CreateAllPanels();
    uint16_t GetPanelCount() const { return uint16_t(mPanels.size()); }
    uint16_t GetCurrentIndex() const { return mCurrentIndex; }
    void SetSwitchMessage(MessageT message) { mSwitchMessage = message; }
    // Whether the panel of the index has been made.
    bool HasPanel(uint16_t index) const
    {
        return index >= 1 && index <= mPanels.size() && mPanels[index - 1u].view != nullptr;
    }

protected:
    void SetCurrentIndex(uint16_t index) { mCurrentIndex = index; }
    // Deletes the panel of the index; it is made again from its resource on its next use.
    void DeletePanel(uint16_t index)
    {
        if (HasPanel(index)) {
            delete mPanels[index - 1u].view;
            mPanels[index - 1u].view = nullptr;
        }
    }

private:
    struct Panel {
        int16_t resourceId;
        LView* view; // owned as a sub-pane once made
    };
    std::vector<Panel> mPanels;
    uint16_t mCurrentIndex = 0;
    uint16_t mInitialIndex = 0;
    MessageT mSwitchMessage = 0;
    bool mMakeAllAtStart = false;
    LCommander* mCommanderAtEntry = nullptr; // not owned
};
