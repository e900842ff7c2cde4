#include "stars/hr/THRDiagramPane.h"

#include "stars/hr/THRDiagramSettings.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LView.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/TSpotSelection.h"
#include "math/TCartesian.h"
#include "platform/win32/WinGdi.h"
#include "math/TPolar.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <memory>

THRDiagramPane::THRDiagramPane(LStream* stream) : LPane(stream), mDiagram(GetHRDiagramSettings()) {}

THRDiagramPane::~THRDiagramPane()
{
    if (LayerScene* scene = GetScene(); scene != nullptr && scene->GetDiagramPane() == this)
        scene->SetDiagramPane(nullptr);
}

void THRDiagramPane::SetScene(LayerScene* scene)
{
    if (LayerScene* old = GetScene(); old != nullptr && old->GetDiagramPane() == this)
        old->SetDiagramPane(nullptr);
    TSceneAssociationMixin::SetScene(scene);
    if (scene != nullptr)
        scene->SetDiagramPane(this);
}

void THRDiagramPane::OnShown()
{
    if (LayerScene* scene = GetScene())
        scene->SetDiagramPane(this);
}

void THRDiagramPane::HighlightObject(const TSelection& selection)
{
    if (!IsVisible())
        return;
    mDiagram.HighlightSelection(&selection);
    Refresh();
}

void THRDiagramPane::DrawSelf()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const int saved = port.SaveDC();
    TRect16 frame;
    if (GetFrameInLocal(frame) && frame.bottom > frame.top && frame.right > frame.left) {
        // The image's local coordinates are the pane's; it lands on the frame's place in the port.
        TRect16 inPort = frame;
        LocalToPortRect(inPort);
        const Point origin{int16_t(inPort.top - frame.top), int16_t(inPort.left - frame.left)};
        auto image = std::make_unique<TScreenEnvironment>();
        const Rect bounds{inPort.top, inPort.left, inPort.bottom, inPort.right};
        if (image->Configure(TScreenEnvironment::kOffscreen, bounds, origin, nullptr)) {
            image->BeginDraw();
            const bool drawn = mDiagram.Render(*image, frame);
            image->EndDraw();
            // Drawing into the image made its device context the port's: back to the pane's.
            LView::ForgetFocus(nullptr);
            PrepareDrawing(nullptr);
            if (drawn) {
                TPoint16 portOrigin{0, 0};
                port.GetPortOrigin(portOrigin);
                BitBlt(port.GetDC(), frame.left - portOrigin.h, frame.top - portOrigin.v, frame.right - frame.left,
                       frame.bottom - frame.top, image->GetDC(), 0, 0, SRCCOPY);
                if (mCopyRequested)
                    image->CopyToClipboard();
                mCopyRequested = false;
                UpdateCaption();
            }
        }
    }
    port.RestoreDC(saved);
}

void THRDiagramPane::UpdateCaption()
{
    // The caption is a sibling in the pane's view (the window, or the info panel's row).
    LView* container = GetSuperView();
    LPane* caption = container != nullptr ? container->FindPaneByID(kCaptionID) : nullptr;
    if (caption == nullptr)
        return;
    TRect16 frame;
    caption->GetFrameInLocal(frame);
    const std::string text = mDiagram.CaptionText(int32_t(frame.right) - frame.left, [](const std::string& t) {
        return TCorvaneGDI::Instance().TextWidth(LStr255(t.c_str()));
    });
    LStr255 shown(text.c_str());
    LStr255 old;
    caption->GetText(old);
    if (old.ToStdString() == text)
        return;
    caption->SetText(shown);
    caption->Refresh();
}

void THRDiagramPane::ClickSelf(MouseDownRecord& record)
{
    auto* scene = dynamic_cast<TScene*>(GetScene());
    if (scene == nullptr || mDiagram.GetPoints().empty())
        return;
    const int32_t index = mDiagram.FindPlottedPointAt(record.localPoint);
    if (index < 0)
        return;
    TSituation* situation = scene->GetSituation();
    if (situation == nullptr)
        return;
    const THRDataPoint& point = mDiagram.GetPoints()[std::size_t(index)];
    double distance = 0.0;
    std::unique_ptr<TSelection> found(
        scene->FindObjectAt(FPoint{float(point.skyPoint.v), float(point.skyPoint.h)}, distance));
    if (found != nullptr && distance <= 5.0) {
        situation->AddToSelection(found.get(), true, false);
        return;
    }
    TCartesian direction;
    direction.x = point.direction[0];
    direction.y = point.direction[1];
    direction.z = point.direction[2];
    TSpotSelection spot(TPolar(direction), 4, -1.0, -1.0);
    spot.SetIsObject(true);
    const LStr255 name(10081, 9);
    spot.SetName(&name);
    situation->AddToSelection(&spot, true, false);
}
