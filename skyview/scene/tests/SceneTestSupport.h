#pragma once
// What the scene tests share: the program's resources and window classes, an application on
// duty, a handler list of stub layers plus layers that fill a rectangle and log their passes, a
// shown window that holds one scene, and an edition profile whose frame-rate answers a test sets.

#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "framework/panes/ViewResources.h"
#include "framework/product/TProduct.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayer.h"
#include "layers/handlers/TStandInLH.h"
#include "render/colour/TGLColour.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scene_test {

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> sLog;
    return sLog;
}

constexpr int32_t kRed = 5001; // drawn before the solar system (10000)
constexpr int32_t kGreen = 20002;

// Fills its rectangle (window pixels, top left bottom right) in its colour and logs each pass
// with the scene's frame number.
class QuadLayer : public TLayer
{
public:
    QuadLayer(LayerSituation* situation, TLayerHandler* handler, FRect rect, TGLColour colour)
        : TLayer(situation, handler), mRect(rect), mColour(colour)
    {
    }
    void Calculate(LayerScene* scene, const TRect32&, bool) override
    {
        Log().push_back("calc " + std::to_string(GetID()) + " " +
                        std::to_string(scene->GetFrameNumber()));
    }
    void Draw(LayerScene* scene, const TRect32& area, bool) override
    {
        Log().push_back("draw " + std::to_string(GetID()));
        lastArea = area;
        if (auto* drawing = dynamic_cast<TScene*>(scene))
            invertedWhileDrawing = drawing->IsInvertedDrawing();
        auto* sky = dynamic_cast<TScene*>(scene);
        if (sky != nullptr && sky->IsOpenGLReady() && !hidden) {
            sky->GetOpenGLDrawer().SetDrawMode(1);
            sky->GetOpenGLDrawer().FillRect(mRect, mColour);
        }
        if (sky != nullptr && drawRequest)
            sky->DrawNow(); // a request from inside the frame
        if (sky != nullptr && onDraw && GetID() == kRed)
            onDraw(*sky);
    }
    static inline std::function<void(TScene&)> onDraw;
    static inline bool drawRequest = false;
    static inline bool hidden = false;
    static inline bool invertedWhileDrawing = false; // of the last layer drawn
    static inline TRect32 lastArea;                   // the area the last layer was given

private:
    FRect mRect;
    TGLColour mColour;
};

class QuadLH : public TStandInLH
{
public:
    QuadLH(int32_t id, FRect rect, TGLColour colour)
        : TStandInLH(id, id, "Quad"), mRect(rect), mColour(colour)
    {
    }
    TLayer* MakeLayer(LayerSituation* situation) override
    {
        return new QuadLayer(situation, this, mRect, mColour);
    }

private:
    FRect mRect;
    TGLColour mColour;
};

// An edition whose frame-rate and dome answers the test chooses.
class TSceneTestEdition : public TProduct
{
public:
    TSceneTestEdition() : TProduct(false) {}
    int16_t GetStringListID() const override { return 10000; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 2980;
        return false;
    }
    char GetEditionLetter() const override { return 'l'; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 3000000.0; }
    bool SkipsFrameRateReductions() const override { return skipsReductions; }
    bool IsDomeEdition() const override { return dome; }
    bool UsesDomeViewMode() const override { return squareView; }
    bool IsDomeRenderer() const override { return domeRenderer; }
    bool skipsReductions = false;
    bool dome = false;
    bool squareView = false;
    bool domeRenderer = false;
};


// The world of one test: resources, framework, handlers (background 1000, stars 9000, the solar
// system 10000 and the two quads), the home location and a situation.
class StSceneWorld
{
public:
    StSceneWorld()
    {
        windowtest::EnsureFramework();
        application = std::make_unique<windowtest::TestApplication>();
        LCommander::SwitchTarget(application.get());
        mHandlers.AddHandler(new TStandInLH(1000, 1000, "Background"));
        mHandlers.AddHandler(
            new QuadLH(kRed, FRect{10.0f, 10.0f, 50.0f, 50.0f}, TGLColour(1, 0, 0, 1)));
        mHandlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        mHandlers.AddHandler(new TStandInLH(10000, 10000, "Solar System"));
        mHandlers.AddHandler(
            new QuadLH(kGreen, FRect{30.0f, 30.0f, 70.0f, 70.0f}, TGLColour(0, 1, 0, 1)));
        TLHList::SetProgramList(&mHandlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        GetSituationServices() = SituationServices();
        GetSceneServices() = SceneServices();
        // Frames come only when a test asks for them: the timer waits 1000 s.
        GetSceneServices().preferences.frameRate = 0.001;
        situation = std::make_unique<TSituation>(nullptr, true);
        Log().clear();
        QuadLayer::drawRequest = false;
        QuadLayer::hidden = false;
        QuadLayer::onDraw = nullptr;
    }
    ~StSceneWorld()
    {
        situation.reset();
        TSituation::DeleteDefault();
        TSituation::ClearRecentLocations();
        GetSituationServices() = SituationServices();
        GetSceneServices() = SceneServices();
        TLHList::SetProgramList(nullptr);
        application.reset();
        LPane::SetPaneUnderMouse(nullptr);
        windowtest::Drain();
    }
    StSceneWorld(const StSceneWorld&) = delete;
    StSceneWorld& operator=(const StSceneWorld&) = delete;

    std::unique_ptr<windowtest::TestApplication> application;
    TLHList mHandlers;
    std::unique_ptr<TSituation> situation;
};

// A shown window of the test document kind holding a scene of the size at (0, 0).
class StSceneWindow
{
public:
    StSceneWindow(TSituation* situation, int16_t width, int16_t height)
        : StSceneWindow(width, height, [situation](const PaneSettings& pane) {
              return new TScene(pane, ViewSettings{}, situation, 0.0, 0.0, -1.0, -1.0, true);
          })
    {
    }
    // The same with a scene of another kind, made from the pane's settings.
    StSceneWindow(int16_t width, int16_t height, const std::function<TScene*(const PaneSettings&)>& make)
    {
        window = LWindow::CreateFromResource(windowtest::kDocument, nullptr);
        LView* before = LView::GetDefaultView();
        LView::SetDefaultView(window);
        PaneSettings pane;
        pane.paneID = FourCC("SkyV");
        pane.width = width;
        pane.height = height;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = -1;
        scene = make(pane);
        LView::SetDefaultView(before);
        window->Show();
        if (window->IsVisible())
            scene->OnSuperShown();
        if (window->IsActive())
            scene->OnSuperActivated();
        windowtest::Drain();
    }
    ~StSceneWindow() { delete window; }
    StSceneWindow(const StSceneWindow&) = delete;
    StSceneWindow& operator=(const StSceneWindow&) = delete;

    LWindow* window = nullptr;
    TScene* scene = nullptr; // owned by the window
};

// Counts a situation's messages of one number.
class MessageCounter : public LListener
{
public:
    explicit MessageCounter(MessageT watched) : mWatched(watched) {}
    void ListenToMessage(TMessage& message) override
    {
        if (message.GetMessage() == mWatched)
            ++count;
    }
    int count = 0;

private:
    MessageT mWatched;
};

// 0xRRGGBB of a captured pixel.
inline uint32_t RGB(const TCapturedImage& image, int32_t h, int32_t v)
{
    return image.Pixel(h, v) & 0xFFFFFFu;
}

} // namespace scene_test
