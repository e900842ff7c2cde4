#pragma once
// Small drawn controls: the tabs control (its value the 1-based current tab) and the disclosure
// triangle (value 0 closed, 1 open), with the triangle's drawing through the theme primitive.

#include "framework/panes/LControl.h"

#include <vector>

class LTabsControl : public LControl {
public:
    static constexpr OSType kClassID = FourCC("tabs");
    static constexpr OSType kImplementationClassID = FourCC("itab");

    // The record: the control record, a text traits id (int16) and the id of the string list of
    // titles (int16; item i titles tab i).
    explicit LTabsControl(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void DrawSelf() override;
    int16_t FindHotSpot(const TPoint16& localPoint) const override;
    bool PointInHotSpot(const TPoint16& localPoint, int16_t hotSpot) const override;
    void OnHotSpotReleased(int16_t hotSpot) override;
    // The local rectangle of tab i (from 1).
    TRect16 GetTabRect(int16_t tab) const;
    int16_t GetTabCount() const { return int16_t(mMaxValue); }
    // A disabled tab is drawn grey and cannot be clicked; when it is the current tab the value
    // moves to the first enabled one. Tabs outside the count change nothing.
    void SetTabEnabled(int16_t tab, bool enabled);
    bool IsTabEnabled(int16_t tab) const;

private:
    int16_t mTextTraitsID = 0;
    int16_t mTitlesListID = 0;
    std::vector<int16_t> mDisabledTabs;
};

class LDisclosureTriangle : public LControl {
public:
    static constexpr OSType kClassID = FourCC("dtri");
    static constexpr OSType kImplementationClassID = FourCC("idtr");

    explicit LDisclosureTriangle(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void DrawSelf() override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;
    void OnHotSpotReleased(int16_t hotSpot) override;
};

// An expand/collapse triangle drawn through the theme primitive of kind 6: not pressed, or in
// the given pressed state. The pane's active state is passed on.
void DrawDisclosureTriangle(const TRect16& rect, bool open, uint8_t highlight,
                            int32_t callerValue, const LPane* pane);
void DrawDisclosureTriangleState(const TRect16& rect, bool open, bool pressed, uint8_t highlight,
                                 int32_t callerValue, const LPane* pane);
