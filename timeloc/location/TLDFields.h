#pragma once
// The base of the location dialog's field groups: a view tied to one location that passes it on
// to its location-aware panes, listens to it and has its subclass refill the fields when the
// location reports a change, and keeps a centred pane 'Cent' centred when it is resized. It
// holds no pointers to its fields: they are found by pane id each time.

#include "astro/location/TViewWithLocation.h"
#include "platform/powerplant/LListener.h"

class LString;

class TLDFields : public TViewWithLocation, public LListener {
public:
    static constexpr int32_t kCentredPaneID = FourCC("Cent");

    explicit TLDFields(LStream* stream) : TViewWithLocation(stream) {}
    // Leaves every broadcaster (the location and the fields), then the location's list.
    ~TLDFields() override;

    void ResizeBy(int16_t widthChange, int16_t heightChange, bool refresh) override;
    // Stops listening to the present location (even when it is the same one), ties this view and
    // its direct location-aware sub-panes, then listens to the new one and fills the fields.
    void SetLocation(TLocation* location) override;
    // 9600, 9601 and 9710 refill the fields; other messages are ignored.
    void ListenToMessage(TMessage& message) override;
    // Fills every field from the bound location (called only while one is bound).
    virtual void ShowLocation() = 0;

protected:
    // The help button of the window gets the group's topic.
    void SetHelpTopic(const char* topic);
    // Adds this group as listener to each pane of the list that exists and broadcasts, except
    // the panes of location-tied views inside the group.
    void ListenToPanes(const int32_t* ids, int count);
    // The text of a pane of the group; false (empty) when there is no such pane.
    bool GetPaneText(int32_t id, LString& outText);
    void SetPaneText(int32_t id, const LString& text);
};
