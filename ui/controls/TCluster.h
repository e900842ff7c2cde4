#pragma once
// Clusters: a view that groups controls under a head control (a check box or a popup) in the
// top-left corner of an etched frame. The head carries the cluster's own pane id, and the
// cluster passes the head's message on, so that an options panel finds the cluster by that id
// and treats it as the control itself. The check-box cluster enables its group while checked.

#include "foundation/strings/LString.h"
#include "framework/panes/LView.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"

class LControl;

class TCluster : public LView {
public:
    explicit TCluster(LStream* stream);
    ~TCluster() override;

    int32_t GetValue() const override;
    void SetValue(int32_t value) override;
    void DrawSelf() override;
    virtual int32_t GetMaxValue() const;
    virtual void UpdateGroup() {}

    LControl* GetHead() const { return mHead; }

protected:
    // Makes the head inside this cluster (the head joins the cluster's sub-panes).
    void AdoptHead(LControl* head);
    PaneSettings HeadSettings(int16_t width) const;

    LControl* mHead = nullptr; // not owned here: a sub-pane of the cluster
    int16_t mTextTraits = 0;
    LStr255 mTitle;
    int32_t mInitialValue = 0;
};

class TClusteredCheckBox : public TCluster, public LListener, public LBroadcaster {
public:
    static constexpr OSType kClassID = FourCC("CChe");

    explicit TClusteredCheckBox(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TClusteredCheckBox() override;

    void UpdateGroup() override;
    void ListenToMessage(TMessage& message) override;
};

class TClusteredPopup : public TCluster, public LListener, public LBroadcaster {
public:
    static constexpr OSType kClassID = FourCC("CpoP");

    explicit TClusteredPopup(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TClusteredPopup() override;

    void ListenToMessage(TMessage& message) override;
};
