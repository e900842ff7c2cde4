// The clusters of controls.
#include "ui/controls/TCluster.h"

#include "framework/controls/LCheckBox.h"
#include "framework/controls/LPopupButton.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/resources/TextTraits.h"
#include "platform/powerplant/TMessage.h"
#include "platform/quicktime/QuickDraw.h"
#include "ui/controls/ControlStreams.h"

namespace {
constexpr RGBColor kFrameGrey{0x9088, 0x9088, 0x9088};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr int16_t kPopupOptions = 401;

// The pane construction puts a pane in the default view: the head goes into the cluster.
class StDefaultView {
public:
    explicit StDefaultView(LView* view) : mSaved(LView::GetDefaultView()) { LView::SetDefaultView(view); }
    ~StDefaultView() { LView::SetDefaultView(mSaved); }

private:
    LView* mSaved;
};
} // namespace

// ---- The base ----

TCluster::TCluster(LStream* stream) : LView(stream)
{
    mInitialValue = controlstream::ReadSInt8(*stream) != 0 ? 1 : 0;
    mTextTraits = controlstream::ReadSInt16(*stream);
    controlstream::ReadText(*stream, mTitle);
    mTitle.TranslateFromFile();
}

TCluster::~TCluster() = default;

PaneSettings TCluster::HeadSettings(int16_t width) const
{
    PaneSettings s;
    s.paneID = GetPaneID();
    s.width = width;
    s.height = 20;
    s.visible = true;
    s.enabled = true;
    s.left = 11;
    s.top = 0;
    s.userCon = 0;
    s.superView = kDefaultSuperView;
    return s;
}

void TCluster::AdoptHead(LControl* head) { mHead = head; }

int32_t TCluster::GetValue() const { return mHead != nullptr ? mHead->GetValue() : 0; }

void TCluster::SetValue(int32_t value)
{
    if (mHead != nullptr)
        mHead->SetValue(value);
    UpdateGroup();
}

int32_t TCluster::GetMaxValue() const { return mHead != nullptr ? mHead->GetMaxValue() : 0; }

void TCluster::DrawSelf()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    PenNormal();
    SetPortTextTraits(mTextTraits);
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    TRect16 head{};
    const int32_t w = mHead != nullptr && mHead->GetFrameInLocal(head) ? head.right - head.left : 0;
    TRect16 f;
    if (!GetFrameInLocal(f))
        return;
    const int16_t l = f.left;
    const int16_t t = int16_t(f.top + metrics.ascent);
    const int16_t r = int16_t(f.right - 1);
    const int16_t b = int16_t(f.bottom - 1);
    port.SetForeColour(kFrameGrey);
    MoveToLocal(int16_t(l + 9), t);
    LineToLocal(l, t);
    LineToLocal(l, b);
    LineToLocal(r, b);
    LineToLocal(r, t);
    LineToLocal(int16_t(l + 9 + w), t);
    port.SetForeColour(kWhite);
    MoveToLocal(int16_t(l + 9), int16_t(t + 1));
    LineToLocal(int16_t(l + 1), int16_t(t + 1));
    LineToLocal(int16_t(l + 1), int16_t(b - 1));
    MoveToLocal(l, int16_t(b + 1));
    LineToLocal(int16_t(r + 1), int16_t(b + 1));
    LineToLocal(int16_t(r + 1), t);
    MoveToLocal(int16_t(r - 1), int16_t(t + 1));
    LineToLocal(int16_t(l + 9 + w), int16_t(t + 1));
}

// ---- The check-box cluster ----

TClusteredCheckBox::TClusteredCheckBox(LStream* stream) : TCluster(stream)
{
    SetPortTextTraits(mTextTraits);
    const int32_t titleWidth = TCorvaneGDI::Instance().TextWidth(mTitle);
    StDefaultView inside(this);
    auto* box = new LCheckBox(HeadSettings(int16_t(titleWidth + 20)), GetPaneID(), mInitialValue, mTitle, mTextTraits);
    box->CompleteCreation();
    box->AddListener(this);
    AdoptHead(box);
    SetValue(mInitialValue);
}

LRegisteredObject* TClusteredCheckBox::CreateFromStream(LStream* stream) { return new TClusteredCheckBox(stream); }

TClusteredCheckBox::~TClusteredCheckBox() = default;

void TClusteredCheckBox::UpdateGroup()
{
    if (mHead == nullptr)
        return;
    const bool on = mHead->GetValue() == 1;
    const auto& panes = GetSubPanes();
    for (auto it = panes.rbegin(); it != panes.rend(); ++it) {
        LPane* pane = *it;
        if (pane == mHead)
            continue;
        if (on)
            pane->Enable();
        else
            pane->Disable();
    }
}

void TClusteredCheckBox::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != GetPaneID())
        return;
    UpdateGroup();
    BroadcastMessage(message);
}

// ---- The popup cluster ----

TClusteredPopup::TClusteredPopup(LStream* stream) : TCluster(stream)
{
    const int16_t menuID = controlstream::ReadSInt16(*stream);
    const int16_t popupWidth = controlstream::ReadSInt16(*stream);
    StDefaultView inside(this);
    auto* popup = new LPopupButton(HeadSettings(popupWidth), GetPaneID(), menuID, -1, kPopupOptions, mTextTraits,
                                   mTitle, int16_t(mInitialValue));
    popup->CompleteCreation();
    popup->AddListener(this);
    AdoptHead(popup);
    SetValue(mInitialValue);
}

LRegisteredObject* TClusteredPopup::CreateFromStream(LStream* stream) { return new TClusteredPopup(stream); }

TClusteredPopup::~TClusteredPopup() = default;

void TClusteredPopup::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != GetPaneID())
        return;
    UpdateGroup();
    BroadcastMessage(message);
}
