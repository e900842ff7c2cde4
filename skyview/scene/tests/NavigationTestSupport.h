#pragma once
// What the view-command, tracking and key tests share: a sky object at a fixed direction with a
// one-key record form (and its factory), a scene whose frame time the test sets and whose
// commands it records, a shown window holding it, and a world that lets the situation find its
// scene and reads the records back.

#include "foundation/valuelist/TValueList.h"
#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "skyview/ClassRegistration.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "astro/TLocalizer.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/tests/SceneTestSupport.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/SituationServices.h"

#include <memory>

#include <cstdio>
#include <string>
#include <vector>

namespace nav_test {

// The same direction in every frame; equal by name.
class SkyObject : public TSelection
{
public:
    static constexpr OSType kClassID = FourCC("SkyO");
    SkyObject(std::string name, double longitude, double latitude, double size = 0.0,
              double magnitude = 5.0)
        : mName(std::move(name)), mDirection(longitude, latitude, 1.0), mSize(size),
          mMagnitude(magnitude)
    {
    }
    TSelection* Clone() const override { return new SkyObject(*this); }
    bool IsEqual(const TSelection& other) const override { return other.GetName() == mName; }
    OSType GetClassID() const override { return kClassID; }
    std::string GetName() const override { return mName; }
    bool GetPosition(int16_t, TPolar& outPosition, const void*) const override
    {
        outPosition = mDirection;
        return true;
    }
    double GetAngularSize() const override { return mSize; }
    double GetMagnitude() const override { return mMagnitude; }
    bool Get3DPosition(TCartesian& outPosition) const override
    {
        outPosition = position;
        return hasPosition;
    }
    void WriteValueList(TValueList& list, int32_t record) const override
    {
        char text[256];
        std::snprintf(text, sizeof text, "%s %.17g %.17g %.17g %.17g %d %d %d", mName.c_str(),
                      mDirection.longitude, mDirection.latitude, mSize, mMagnitude, IsLocked(),
                      IsCentring(), GetThirdFlag());
        list.SetString(Key(record), LStr255(text), false);
    }
    static LStr255 Key(int32_t record) { return LStr255(("SkyObject " + std::to_string(record)).c_str()); }

    bool hasPosition = false;
    TCartesian position;

private:
    SkyObject(const SkyObject& other) = default;
    std::string mName;
    TPolar mDirection;
    double mSize;
    double mMagnitude;
};

inline TSelection* ReadSkyObject(const TValueList& list, int32_t record)
{
    LStr255 value;
    if (!list.GetString(SkyObject::Key(record), value))
        return nullptr;
    char name[128] = {};
    double longitude = 0, latitude = 0, size = 0, magnitude = 0;
    int locked = 0, centring = 0, third = 0;
    if (std::sscanf(value.ToStdString().c_str(), "%127s %lg %lg %lg %lg %d %d %d", name,
                    &longitude, &latitude, &size, &magnitude, &locked, &centring, &third) != 8)
        return nullptr;
    auto* object = new SkyObject(name, longitude, latitude, size, magnitude);
    object->SetLocked(locked != 0);
    object->SetCentring(centring != 0);
    object->SetThirdFlag(third != 0);
    return object;
}

// A scene whose frame time the test sets and which can record the commands it is sent.
class NavigationScene : public TScene
{
public:
    using TScene::TScene;
    double GetFrameSeconds() const override { return frameSeconds; }
    bool ObeyCommand(int32_t command, void* param) override
    {
        if (!recordCommands)
            return TScene::ObeyCommand(command, param);
        commands.push_back(command);
        return true;
    }
    double frameSeconds = 0.05;
    bool recordCommands = false;
    std::vector<int32_t> commands;
};

class StNavigationWindow
{
public:
    StNavigationWindow(TSituation* situation, int16_t width, int16_t height)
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
        scene = new NavigationScene(pane, ViewSettings{}, situation, 0.0, 0.0, -1.0, -1.0, true);
        LView::SetDefaultView(before);
        window->Show();
        if (window->IsVisible())
            scene->OnSuperShown();
        windowtest::Drain();
    }
    ~StNavigationWindow() { delete window; }
    StNavigationWindow(const StNavigationWindow&) = delete;
    StNavigationWindow& operator=(const StNavigationWindow&) = delete;

    LWindow* window = nullptr;
    NavigationScene* scene = nullptr; // owned by the window
};

class StNavigationWorld : public scene_test::StSceneWorld
{
public:
    StNavigationWorld()
    {
        // A situation that keeps an undo stack.
        situation = std::make_unique<TSituation>(nullptr, false);
        InstallSceneFinders();
        GetSceneServices().handleSceneKey = nullptr;
        GetSceneNavigationServices() = SceneNavigationServices();
        SetSelectionFactories(&ReadSkyObject, nullptr);
    }
    ~StNavigationWorld()
    {
        SetSelectionFactories(nullptr, nullptr);
        GetSceneNavigationServices() = SceneNavigationServices();
        LCommander::SetSpaceKeyHook(nullptr);
    }
    StNavigationWorld(const StNavigationWorld&) = delete;
    StNavigationWorld& operator=(const StNavigationWorld&) = delete;
};

// Keeps what each applied list says of the view, then reads it into the scene as the document
// would.
class RecordingDocument : public TSituationDocument
{
public:
    void ApplyValueList(TValueList& values, bool) override
    {
        lists.push_back(std::make_unique<TValueList>(values));
        situation->ReadValues(values, false);
        if (TSituationScene* scene = situation->GetScene())
            scene->ReadViewValues(values);
    }
    void WriteStream(LStream&, int32_t) override {}
    void ReadStateStream(LStream&, int32_t) override {}
    void RestartStopwatch() override {}
    void SendStateToDome() override {}
    double Double(size_t list, int16_t item) const
    {
        double value = 12345.0;
        lists.at(list)->GetDoubleRes(10086, item, value);
        return value;
    }
    TSituation* situation = nullptr;
    std::vector<std::unique_ptr<TValueList>> lists;
};

// The gaze as a direction of the scene's orientation frame.
inline TPolar Gaze(TScene& scene)
{
    TCartesian vector;
    scene.GetProjector().GetGazeVector(scene.GetSituation()->GetLocalizer().GetOrientationFrame(),
                                       vector);
    TPolar polar(vector);
    polar.radius = 1.0;
    return polar;
}

inline void FieldOfView(TScene& scene, double& width, double& height)
{
    scene.GetProjector().GetFieldOfView(width, height, true);
}

} // namespace nav_test
