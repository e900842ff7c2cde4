// The scroller view: bars that follow the scrolled view's image and scroll it pinned.

#include "framework/panes/LScrollerView.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/LControl.h"

LScrollerView::LScrollerView(LStream* stream) : LView(stream)
{
    if (stream != nullptr)
        stream->ReadScrollerViewInfo(mInfo);
}

LRegisteredObject* LScrollerView::CreateFromStream(LStream* stream)
{
    return new LScrollerView(stream);
}

void LScrollerView::OnCreationComplete()
{
    InstallView(dynamic_cast<LView*>(FindPaneByID(mInfo.scrollingViewID)));
}

void LScrollerView::InstallView(LView* scrollingView)
{
    if (scrollingView == this)
        scrollingView = nullptr;
    mScrollingView = scrollingView;
    const int16_t bar = kScrollBarThickness;
    auto makeBar = [this](int16_t width, int16_t height, int32_t left, int32_t top,
                          SBooleanRect bindings) {
        PaneSettings settings;
        settings.width = width;
        settings.height = height;
        settings.visible = true;
        settings.enabled = true;
        settings.bindings = bindings;
        settings.left = left;
        settings.top = top;
        // Made inside the scroller, so that its place counts from the scroller's and not from
        // the port's corner (a scroller below a tool bar keeps its bars on its own edges).
        settings.superView = kDefaultSuperView;
        LView* savedDefault = LView::GetDefaultView();
        LView::SetDefaultView(this);
        auto* control = new LScrollBar(settings, msg_ScrollBarValue, 0, 0, 0);
        LView::SetDefaultView(savedDefault);
        if (control->GetSuperView() != this)
            control->PutInside(this, true);
        control->AddListener(this);
        if (GetHWND() != nullptr)
            control->CreateNativeWindow();
        return control;
    };
    if (mVerticalBar == nullptr)
        mVerticalBar = makeBar(bar, int16_t(mFrameHeight - bar), mFrameWidth - bar, 0,
                               {false, true, true, true});
    if (mHorizontalBar == nullptr)
        mHorizontalBar = makeBar(int16_t(mFrameWidth - bar), bar, 0, mFrameHeight - bar,
                                 {true, false, true, true});
    if (mScrollingView == nullptr)
        return;
    mScrollingView->MoveToInSuperFrame(mInfo.leftIndent, mInfo.topIndent, false);
    mScrollingView->SetFrameSize(int16_t(mFrameWidth - mInfo.leftIndent - mInfo.rightIndent - bar),
                                 int16_t(mFrameHeight - mInfo.topIndent - mInfo.bottomIndent - bar),
                                 false);
    mScrollingView->SetFrameBinding(SBooleanRect{true, true, true, true});
    SubImageChanged(mScrollingView);
}

void LScrollerView::SubImageChanged(LView* subView)
{
    if (subView != mScrollingView || subView == nullptr)
        return;
    SPoint32 image;
    subView->GetImageSize(image);
    SPoint32 position;
    subView->GetScrollPosition(position);
    int16_t width = 0;
    int16_t height = 0;
    subView->GetFrameSize(width, height);
    auto follow = [](LScrollBar* bar, int64_t limit, int32_t value) {
        if (bar == nullptr)
            return;
        bar->StopBroadcasting();
        bar->SetMaxValue(limit < 0 ? 0 : int32_t(limit));
        bar->SetValue(value);
        bar->StartBroadcasting();
    };
    follow(mVerticalBar, int64_t(image.v) - height, position.v);
    follow(mHorizontalBar, int64_t(image.h) - width, position.h);
}

void LScrollerView::Scroll(LControl* bar, MessageT message, int16_t part)
{
    if (mScrollingView == nullptr)
        return;
    const bool vertical = bar == mVerticalBar;
    SPoint32 unit;
    mScrollingView->GetScrollUnit(unit);
    int16_t width = 0;
    int16_t height = 0;
    mScrollingView->GetFrameSize(width, height);
    const int32_t step = vertical ? unit.v : unit.h;
    const int32_t page = (vertical ? height : width) - step;
    int32_t distance = 0;
    if (message == msg_ScrollBarPart) {
        switch (part) {
        case 20: distance = -step; break;
        case 21: distance = step; break;
        case 22: distance = -page; break;
        case 23: distance = page; break;
        default: return;
        }
    } else {
        SPoint32 position;
        mScrollingView->GetScrollPosition(position);
        distance = bar->GetValue() - (vertical ? position.v : position.h);
    }
    if (vertical)
        mScrollingView->ScrollImageByPinned(0, distance, true);
    else
        mScrollingView->ScrollImageByPinned(distance, 0, true);
}

void LScrollerView::ListenToMessage(TMessage& message)
{
    if (auto* request = dynamic_cast<TScrollerMessage*>(&message)) {
        auto* scrollBar = dynamic_cast<LScrollBar*>(request->GetBar());
        if (scrollBar == nullptr || (scrollBar != mVerticalBar && scrollBar != mHorizontalBar))
            return;
        if (request->GetPart() >= kScrollPartLineUp && request->GetPart() <= kScrollPartPageDown) {
            Scroll(scrollBar, msg_ScrollBarPart, request->GetPart());
            return;
        }
        // A thumb position is the native one: mapped back onto the range, it becomes the bar's
        // value, whose broadcast scrolls.
        scrollBar->SetValue(scrollBar->ValueFromNative(request->GetData1()));
        return;
    }
    auto* bar = static_cast<LControl*>(message.GetData2());
    const MessageT code = message.GetMessage();
    if (code == msg_ScrollBarPart) {
        // The part comes as the first data word; the bar as the second.
        Scroll(bar, code, int16_t(message.GetData1()));
    } else if ((code == msg_ScrollBarThumb || code == msg_ScrollBarValue) &&
               (bar == mVerticalBar || bar == mHorizontalBar)) {
        Scroll(bar, code, 0);
    }
}

void LScrollerView::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    DrawThemeListFrame(frame, IsActiveAndVisible());
}
