#pragma once
// A view that scrolls one of its sub-views with a vertical and a horizontal native scroll bar,
// 16 pixels thick; their maximum is the scroll limit and their value the scroll position.

#include "framework/controls/LScrollBar.h"
#include "framework/panes/LView.h"
#include "platform/powerplant/LListener.h"

// Bar messages: 205 with a part as the first data word (20, 21 a unit; 22, 23 a page less a
// unit); 129 or 204 moves to the bar's value. The bar is the second data word.
constexpr MessageT msg_ScrollBarPart = 205;
constexpr MessageT msg_ScrollBarThumb = 129;
constexpr MessageT msg_ScrollBarValue = 204;
constexpr int16_t kScrollBarThickness = 16;

class LScrollerView : public LView, public LListener {
public:
    static constexpr OSType kClassID = FourCC("sclv");

    // The record: the view record, then the indents and the scrolling view's pane id.
    explicit LScrollerView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void OnCreationComplete() override;
    void SubImageChanged(LView* subView) override;
    void ListenToMessage(TMessage& message) override;
    void DrawSelf() override;

    // Places the view inside the indents and the bars and follows its image.
    void InstallView(LView* scrollingView);
    LScrollBar* GetVScrollBar() const { return mVerticalBar; }
    LScrollBar* GetHScrollBar() const { return mHorizontalBar; }
    int16_t GetBarThickness() const { return kScrollBarThickness; }
    LView* GetScrollingView() const { return mScrollingView; }

private:
    void Scroll(LControl* bar, MessageT message, int16_t part);

    SScrollerViewInfo mInfo;
    LView* mScrollingView = nullptr;   // not owned: a sub-pane
    LScrollBar* mVerticalBar = nullptr;  // owned as a sub-pane
    LScrollBar* mHorizontalBar = nullptr;
};
