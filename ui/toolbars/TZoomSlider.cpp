// The zoom slider of the scene tool bar.
#include "ui/toolbars/TZoomSlider.h"

#include "foundation/strings/LString.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/Clamps.h"
#include "framework/panes/LView.h"
#include "framework/windows/LWindow.h"
#include "framework/product/TProduct.h"
#include "math/Points.h"
#include "platform/powerplant/TMessage.h"
#include "render/projection/TGaze.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "ui/toolbars/TReadoutSource.h"
#include "ui/toolbars/ToolbarServices.h"

#include <cmath>

namespace {
constexpr int16_t kHelpList = 3010;
constexpr int16_t kHelpItem = 6;
constexpr int16_t kUndoList = 11000;
constexpr int16_t kUndoItem = 6;
constexpr double kFollowDeadBand = 0.005;
constexpr int32_t kHomeZoomOptionChanged = 14000;

// The smaller of two angles; the other one when one is not a number.
double Smaller(double a, double b)
{
    if (std::isnan(a))
        return b;
    if (std::isnan(b))
        return a;
    return std::fmin(a, b);
}

// home * (minimum / home)^fraction, kept between the two; the midpoint when the ratio is no
// positive number.
double LogInterpolate(double fraction, double home, double minimum)
{
    if (home == minimum)
        return home;
    const double ratio = minimum / home;
    double angle = ratio > 0.0 ? home * std::exp(fraction * std::log(ratio)) : NAN;
    ClampDouble(&angle, std::fmin(home, minimum), std::fmax(home, minimum));
    return angle;
}

// log(angle / home) / log(minimum / home), in [0, 1]; 0.5 when the ends are equal.
double LogInterpolateFraction(double angle, double home, double minimum)
{
    if (home == minimum)
        return 0.5;
    double fraction = std::log(angle / home) / std::log(minimum / home);
    ClampDouble(&fraction, 0.0, 1.0);
    return fraction;
}
} // namespace

TZoomSlider::TZoomSlider(LStream* stream) : TNeoSlider(stream)
{
    AddListener(this);
    const ToolbarServices& services = GetToolbarServices();
    if (services.preferencesBroadcaster)
        if (LBroadcaster* preferences = services.preferencesBroadcaster())
            preferences->AddListener(this);
}

LRegisteredObject* TZoomSlider::CreateFromStream(LStream* stream) { return new TZoomSlider(stream); }

TZoomSlider::~TZoomSlider() = default;

TScene* TZoomSlider::GetSliderScene() const { return dynamic_cast<TScene*>(GetScene()); }

void TZoomSlider::SetScene(LayerScene* layerScene)
{
    TSceneAssociationMixin::SetScene(layerScene);
    TScene* scene = GetSliderScene();
    if (scene == nullptr)
        return;
    scene->AddListener(this);
    if (TProjector* projector = scene->GetProjectorPointer())
        projector->AddListener(this);
}

void TZoomSlider::OnCreationComplete()
{
    TNeoSlider::OnCreationComplete();
    mReadout = nullptr;
    if (LView* super = GetSuperView()) {
        auto* readout = dynamic_cast<TReadoutSource*>(super->FindPaneByID(FourCC("fovD")));
        if (readout != nullptr && readout->GetReadoutKind() == TReadoutSource::Kind::fieldOfView)
            mReadout = readout;
    }
}

double TZoomSlider::MinimumFieldOfView()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr ? product->GetMinFieldOfView(true) : 0.0017453292519943294;
}

double TZoomSlider::HomeFieldOfView() const
{
    TScene* scene = GetSliderScene();
    TProjector* projector = scene != nullptr ? scene->GetProjectorPointer() : nullptr;
    if (projector == nullptr)
        return MinimumFieldOfView();
    double width = 0.0;
    double height = 0.0;
    projector->GetHomeFieldOfView(width, height, false);
    return Smaller(width, height);
}

void TZoomSlider::FieldOfViewForValue(double value, double& outHorizontal, double& outVertical) const
{
    double fraction = value / mMaximum;
    ClampDouble(&fraction, 0.0, 1.0);
    const double angle = LogInterpolate(fraction, HomeFieldOfView(), MinimumFieldOfView());
    outHorizontal = angle;
    outVertical = angle;
    TScene* scene = GetSliderScene();
    if (scene == nullptr)
        return;
    FRect frame;
    scene->GetFrameInLocalF(frame);
    const double w = double(frame.right) - double(frame.left);
    const double h = double(frame.bottom) - double(frame.top);
    if (!(w > 0.0) || !(h > 0.0))
        return;
    if (w > h)
        outHorizontal = angle * w / h;
    else
        outVertical = angle * h / w;
}

double TZoomSlider::ValueForFieldOfView(double angle) const
{
    return LogInterpolateFraction(angle, HomeFieldOfView(), MinimumFieldOfView()) * mMaximum;
}

void TZoomSlider::FollowScene()
{
    TScene* scene = GetSliderScene();
    TProjector* projector = scene != nullptr ? scene->GetProjectorPointer() : nullptr;
    if (projector == nullptr)
        return;
    double horizontal = 0.0;
    double vertical = 0.0;
    projector->GetFieldOfView(horizontal, vertical, true);
    const double minimum = MinimumFieldOfView();
    double newValue = mUpperValue;
    if (horizontal < minimum) {
        newValue = mMaximum + 10.0;
    } else {
        double oldFraction = mUpperValue / mMaximum;
        ClampDouble(&oldFraction, 0.0, 1.0);
        const double fraction =
            LogInterpolateFraction(Smaller(horizontal, vertical), HomeFieldOfView(), minimum);
        if (std::fabs(fraction - oldFraction) > kFollowDeadBand)
            newValue = fraction * mMaximum;
    }
    if (newValue != mUpperValue) {
        SetRealValue(newValue, true);
        Draw(nullptr);
    }
    if (mReadout != nullptr && mReadout->UpdateText())
        if (auto* pane = dynamic_cast<LPane*>(mReadout))
            pane->Draw(nullptr);
}

void TZoomSlider::ListenToMessage(TMessage& message)
{
    TScene* scene = GetSliderScene();
    if (scene == nullptr)
        return;
    const MessageT code = message.GetMessage();
    if (code == mMessage && message.GetData2() == static_cast<TNeoSlider*>(this)) {
        double horizontal = 0.0;
        double vertical = 0.0;
        FieldOfViewForValue(mUpperValue, horizontal, vertical);
        scene->SetFieldOfViewNow(horizontal, vertical);
        scene->DrawNowWithMode(2);
        PrepareDrawing();
        if (mReadout != nullptr) {
            mReadout->UpdateText();
            if (auto* pane = dynamic_cast<LPane*>(mReadout))
                pane->Draw(nullptr);
            PrepareDrawing();
        }
    } else if (code == msg_GazeScaleChanged || code == kHomeZoomOptionChanged) {
        FollowScene();
    }
}

void TZoomSlider::ClickSelf(MouseDownRecord& record)
{
    if (TScene* scene = GetSliderScene()) {
        if (TProjector* projector = scene->GetProjectorPointer())
            projector->GetFieldOfView(mClickHorizontal, mClickVertical, true);
        // A zoom box drawn with the zoom tool goes when the slider takes over.
        scene->SetZoomBox(nullptr);
    }
    TNeoSlider::ClickSelf(record);
}

bool TZoomSlider::TrackThumb(int16_t thumb, const TPoint16& start, uint16_t modifiers)
{
    TScene* scene = GetSliderScene();
    // Live drawing: the scene draws itself at each step of the loop, which needs its pane ready
    // for drawing; the window draws once more when the loop ends.
    if (scene == nullptr || !scene->BeginImmediateDraw())
        return false;
    PrepareDrawing();
    bool completed = false;
    try {
        completed = TNeoSlider::TrackThumb(thumb, start, modifiers);
    } catch (...) {
        scene->EndImmediateDraw();
        throw;
    }
    scene->EndImmediateDraw();
    return completed;
}

void TZoomSlider::EndTracking(int16_t thumb, bool completed)
{
    TNeoSlider::EndTracking(thumb, completed);
    TScene* scene = GetSliderScene();
    if (scene == nullptr)
        return;
    double horizontal = 0.0;
    double vertical = 0.0;
    FieldOfViewForValue(mUpperValue, horizontal, vertical);
    scene->SetFieldOfViewUndoable(horizontal, vertical, mClickHorizontal, mClickVertical, kUndoList,
                                  kUndoItem);
}

bool TZoomSlider::GetHelpText(LString& outText) const
{
    outText.AssignResource(kHelpList, kHelpItem);
    const uint8_t at = outText.Find("@1", 2, 1);
    if (at == 0)
        return true;
    TScene* scene = GetSliderScene();
    TProjector* projector = scene != nullptr ? scene->GetProjectorPointer() : nullptr;
    if (projector == nullptr)
        return true;
    double horizontal = 0.0;
    double vertical = 0.0;
    projector->GetFieldOfView(horizontal, vertical, true);
    LStr255 angle;
    FormatAngleLargestUnit(horizontal, angle, false);
    outText.Replace(at, 2, angle.Chars(), angle.Length());
    return true;
}
