#pragma once
// A scene for the body drawing's tests: a projector of its own or one handed over, a fixed frame,
// the sky background's answers and a record of the names drawn. No drawer, no screen environment
// unless a test gives them.

#include "bodies/draw/BodyScene.h"
#include "math/Points.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

#include <vector>

class FakeBodyScene : public TBodyScene, public TRenderScene {
public:
    explicit FakeBodyScene(TProjector& projector) : mProjector(projector) {}

    TProjector& GetProjector() override { return mProjector; }
    int32_t GetFrameNumber() const override { return frameNumber; }
    void GetLocalFrameF(FRect& outRect) const override { outRect = frame; }
    void GetViewSize(int16_t& outWidth, int16_t& outHeight) const override
    {
        outWidth = static_cast<int16_t>(frame.right - frame.left);
        outHeight = static_cast<int16_t>(frame.bottom - frame.top);
    }
    void GetViewRect(FRect& outRect) const override { outRect = frame; }
    bool IsPrinting() const override { return printing; }
    bool IsInvertedDrawing() const override { return printing || inverted; }
    bool IsDrawing() const override { return drawing; }
    double GetLineScale() const override { return 1.0; }
    double GetTextScale() const override { return 1.0; }
    TScreenEnvironment* GetScreenEnvironment() const override { return environment; }
    TOpenGLDrawer* FindOpenGLDrawer() override { return drawer; }
    int16_t GetAutoLimitingMagnitude() override { return automaticLimit; }
    int16_t GetSkyLimitingMagnitude() const override { return skyLimit; }
    bool IsSkyLit() const override { return skyLit; }
    TRealEstateRegistry* GetLabelRegistry() override { return nullptr; }
    bool IsCollectingNames() const override { return collectingNames; }
    void DrawListedName(int32_t layerId, int32_t category, int32_t identifier) override
    {
        drawnNames.push_back({layerId, category, identifier});
    }
    TRenderScene& GetRenderScene() override { return *this; }

    // ---- TRenderScene ----
    void FillRing(const FPoint&, float, float, const TGLColour&) override {}
    void GetObserverPosition(int32_t, TCartesian& outPosition) override { outPosition = {}; }

    struct DrawnName {
        int32_t layer;
        int32_t category;
        int32_t identifier;
    };

    int32_t frameNumber = 10000;
    FRect frame{0.0f, 0.0f, 600.0f, 800.0f};
    bool printing = false;
    bool inverted = false;
    bool drawing = true;
    bool collectingNames = false;
    bool skyLit = false;
    int16_t automaticLimit = 650;
    int16_t skyLimit = kNoSkyLimit;
    TScreenEnvironment* environment = nullptr;
    TOpenGLDrawer* drawer = nullptr;
    std::vector<DrawnName> drawnNames;

private:
    TProjector& mProjector;
};
