#pragma once
// What a scene keeps for its label pass, its overlays, its timed export and its captures: the
// frame's name lists and label registry, the scene as the label pass sees it, the capture
// requests and results, and the immediate-draw state. Only the scene's own sources see it.

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"
#include "render/labels/TLabelPassScene.h"
#include "render/labels/TNameList.h"
#include "render/labels/TPortLabelTextPort.h"
#include "render/labels/TRealEstateRegistry.h"

#include <cstdint>
#include <memory>
#include <vector>

class TScene;

// The scene as name measuring, placing and drawing see it.
class TSceneLabelPass : public TLabelPassScene
{
public:
    explicit TSceneLabelPass(TScene& scene) : mScene(scene) {}
    TLabelTextPort& GetTextPort() override { return mTextPort; }
    double GetTextScale() const override;
    void GetViewRect(FRect& outRect) const override;
    TRealEstateRegistry* GetRegistry() override;
    bool IsDrawing() const override;
    bool IsClippedDCDrawing() const override;
    bool IsColourPort() const override;
    bool TurnsNamesAboutViewCentre() const override;
    float GetAngleFromViewCentre(const FPoint& point) const override;

private:
    TScene& mScene;
    TPortLabelTextPort mTextPort;
};

struct TSceneDrawingExtras {
    explicit TSceneDrawingExtras(TScene& scene) : labelPass(scene) {}
    // Frees a captured picture or bitmap nobody took.
    ~TSceneDrawingExtras();
    TSceneDrawingExtras(const TSceneDrawingExtras&) = delete;
    TSceneDrawingExtras& operator=(const TSceneDrawingExtras&) = delete;

    // Name lists, owned, in the order the layers handed them over.
    std::vector<std::unique_ptr<TNameList>> nameLists;
    int32_t nameStamp = 0;
    std::unique_ptr<TRealEstateRegistry> registry;
    TSceneLabelPass labelPass;

    bool watermarkRequested = false;

    bool capturePictureRequested = false;
    bool captureAsPicture = false;
    Handle capturedPicture = nullptr; // owned until taken
    HBITMAP capturedBitmap = nullptr; // owned until taken
    uint8_t capturedBitmapFlag = 0;
    bool colourPort = true;
    bool drawOnDemand = false;
    // The open immediate draws (nested brackets share the outermost one's set-up), and what the
    // outermost one set up: the pane's frame, the same in port coordinates (the drag buffer's
    // rectangle) and the port point of the pane's origin.
    int32_t immediateDraws = 0;
    TRect16 captureFrame{};
    TRect16 captureRect{};
    TPoint16 captureOrigin{};

    // The timed export: a failure is reported once until an export succeeds again.
    bool exportFailureReported = false;
    int32_t exportFailures = 0;
};
