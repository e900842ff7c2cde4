#pragma once
// What the drawing port's label painter asks of the sky view's scene while a frame draws into the
// off-screen image without OpenGL: the image's pixels (angled labels are mapped onto them), the
// frame, the sky colour and the printer's scale. Current for the length of one frame.

#include "framework/draw/TLabelScene.h"

class TScene;

class TSceneLabelScene : public TLabelScene {
public:
    explicit TSceneLabelScene(TScene& scene) : mScene(scene) {}
    double GetLabelScale() const override;
    bool IsPrinting() const override;
    bool IsOpenGLReady() const override { return false; }
    FRect GetFrameFRect() const override;
    bool GetSkyColour(const FPoint& where, RGBColor& outColour) const override;
    PixMap* GetScreenPixels() override;
    bool LabelsTurnWithView() const override { return false; }
    double GetLabelTurnPreference() const override { return 90.0; }
    void DrawLabelBesideObject(const LString& text, const FPoint& anchor, int16_t position,
                               const TFontFace& font, const RGBColor& colour, double scale,
                               double angle) override;

private:
    TScene& mScene; // not owned
};

// Makes the label scene current for a frame drawn without OpenGL, and forgets it after.
class StCurrentLabelScene {
public:
    StCurrentLabelScene(TLabelScene* scene) : mActive(scene != nullptr)
    {
        if (mActive)
            SetCurrentLabelScene(scene);
    }
    ~StCurrentLabelScene()
    {
        if (mActive)
            SetCurrentLabelScene(nullptr);
    }
    StCurrentLabelScene(const StCurrentLabelScene&) = delete;
    StCurrentLabelScene& operator=(const StCurrentLabelScene&) = delete;

private:
    bool mActive;
};
