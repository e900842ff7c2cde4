// The star-brightness preview.
#include "app/preferences/TStarBrightnessDisplay.h"

#include "framework/draw/TCorvaneGDI.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TScreenEnvironmentBuffer.h"
#include "stars/appearance/TStarAppearance.h"
#include "stars/layer/GLStarCanvas.h"
#include "stars/layer/StarDrawing.h"

namespace {
constexpr int32_t kRows = 5;
constexpr int32_t kColumns = 11;
constexpr int32_t kFirstColourIndex = -500; // thousandths
constexpr int32_t kColourIndexStep = 600;
constexpr float kRowSpacing = 20.0f;
constexpr float kLeftMargin = 20.0f;
} // namespace

void DrawStarBrightnessSamples(StarCanvas& canvas, const TStarAppearance& appearance, int32_t frameWidth,
                               double limitingMagnitude)
{
    const int32_t step = (frameWidth - 40) / 10;
    for (int32_t r = 0; r < kRows; ++r) {
        const TGLColour* colour = appearance.GetStarColour(kColourIndexStep * r + kFirstColourIndex, false);
        for (int32_t i = 0; i < kColumns; ++i) {
            FPoint centre;
            centre.v = kRowSpacing * float(r + 1);
            centre.h = kLeftMargin + float(step * i);
            const float size = float(appearance.GetStarRadius(false, 1.0, colour, double(i), limitingMagnitude, false));
            DrawStarDisc(canvas, centre, size, colour, false, true, 1.0);
        }
    }
}

TStarBrightnessDisplay::TStarBrightnessDisplay(LStream* stream) : LOffscreenView(stream) {}

LRegisteredObject* TStarBrightnessDisplay::CreateFromStream(LStream* stream)
{
    return new TStarBrightnessDisplay(stream);
}

void TStarBrightnessDisplay::Draw(RgnHandle, bool withSubPanes, bool withSelf)
{
    LOffscreenView::Draw(nullptr, withSubPanes, withSelf);
}

void TStarBrightnessDisplay::DrawSelf()
{
    TScene* scene = TScene::GetCurrentScene();
    auto* buffer = dynamic_cast<TScreenEnvironmentBuffer*>(mOffscreenEnvironment);
    if (scene == nullptr || buffer == nullptr || gStarAppearance == nullptr)
        return;
    const double limit = double(scene->GetAutoLimitingMagnitude()) * 0.01;
    TRect16 frame;
    GetFrameInLocal(frame);
    TScreenEnvironment& environment = buffer->GetEnvironment();
    environment.FillBlack();
    environment.BuildRowTable();
    OffscreenStarCanvas canvas(environment, TCorvaneGDI::Instance(), scene->GetProjector());
    DrawStarBrightnessSamples(canvas, *gStarAppearance, int32_t(frame.right) - frame.left, limit);
    environment.FreeRowTable();
}
