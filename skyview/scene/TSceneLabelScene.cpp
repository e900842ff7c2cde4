#include "skyview/scene/TSceneLabelScene.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "skyview/scene/TScene.h"

double TSceneLabelScene::GetLabelScale() const { return mScene.GetLabelPrintScale(); }

bool TSceneLabelScene::IsPrinting() const { return mScene.IsPrinting(); }

FRect TSceneLabelScene::GetFrameFRect() const
{
    FRect frame;
    mScene.GetLocalFrameF(frame);
    return frame;
}

bool TSceneLabelScene::GetSkyColour(const FPoint&, RGBColor& outColour) const
{
    outColour = mScene.GetSkyBackgroundColour();
    return true;
}

PixMap* TSceneLabelScene::GetScreenPixels()
{
    TScreenEnvironment* environment = mScene.GetScreenEnvironment();
    if (environment == nullptr || !environment->HasOffscreen() || !environment->IsDrawing())
        return nullptr;
    PixMapHandle map = environment->GetPixMap();
    if (map == nullptr || *map == nullptr || environment->GetPixelBase() == nullptr)
        return nullptr;
    return *map;
}

void TSceneLabelScene::DrawLabelBesideObject(const LString& text, const FPoint& anchor, int16_t,
                                             const TFontFace& font, const RGBColor& colour,
                                             double scale, double)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(colour);
    font.Apply(scale);
    port.MoveToF(anchor);
    port.DrawString(text);
}
