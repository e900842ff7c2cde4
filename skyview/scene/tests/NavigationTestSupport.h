#pragma once
// What the view-command, tracking and key tests share: a sky object at a fixed direction with a
// one-key record form (and its factory), a scene whose frame time the test sets and whose
// commands it records, a shown window holding it, and a world that lets the situation find its
// scene and reads the records back.

#include "foundation/valuelist/TValueList.h"
#include "foundation/strings/LString.h"
#include "layers/selection/SelectionRecords.h"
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

// The same direction in every frame; equal by name. Its record is the base part and one key of
// its own; the class "SkyO" is registered by the navigation world.
class SkyObject : public TSelection
{
public:
    static constexpr OSType kClassID = FourCC("SkyO");
    SkyObject(std::string name, double longitude, double latitude, double size = 0.0,
              double magnitude = 5.0)
        : TSelection(0, 0, 9500), mName(std::move(name)), mDirection(longitude, latitude, 1.0), mSize(size),
          mMagnitude(magnitude)
    {
    }
    explicit SkyObject(LStream* stream) : TSelection(stream)
    {
        LStr255 value;
        char name[128] = {};
        if (stream == nullptr && sRecordList != nullptr && sRecordList->GetString(Key(sRecordNumber), value) &&
            std::sscanf(value.ToStdString().c_str(), "%127s %lg %lg %lg %lg", name, &mDirection.longitude,
                        &mDirection.latitude, &mSize, &mMagnitude) == 5)
            mName = name;
    }
    TSelection* Clone() const override { return new SkyObject(*this); }
    bool IsEqual(const TSelection& other) const override { return other.GetNameText() == mName; }
    OSType GetClassID() const override { return kClassID; }
    void GetName(LString& outName, SelectionSituation*) const override { outName.AssignCString(mName.c_str()); }
    bool GetPosition(SelectionSituation*, int32_t, TPolar& outPosition) const override
    {
        outPosition = mDirection;
        return true;
    }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = TCartesian(mDirection); }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return bodyID >= 0 ? uint32_t(bodyID) : 0; }
    bool IsSolarSystemBody() const override { return bodyID >= 0; }
    bool IsStar() const override { return star; }
    void GetAngularSize(LayerScene*, double& outWidth, double& outHeight) const override
    {
        outWidth = outHeight = mSize;
    }
    double GetMagnitude(SelectionSituation*) const override { return mMagnitude; }
    bool Get3DPosition(TCartesian& outPosition, SelectionSituation*) const override
    {
        outPosition = position;
        return hasPosition;
    }
    void WriteValueList(TValueList& list, int32_t record) const override
    {
        TSelection::WriteValueList(list, record);
        char text[256];
        std::snprintf(text, sizeof text, "%s %.17g %.17g %.17g %.17g", mName.c_str(), mDirection.longitude,
                      mDirection.latitude, mSize, mMagnitude);
        list.SetString(Key(record), LStr255(text), false);
    }
    static LStr255 Key(int32_t record) { return LStr255(("SkyObject " + std::to_string(record)).c_str()); }

    bool hasPosition = false;
    TCartesian position;
    int32_t bodyID = -1; // a body of the solar system with this identifier when not negative
    bool star = false;

private:
    SkyObject(const SkyObject& other) = default;
    std::string mName;
    TPolar mDirection;
    double mSize = 0.0;
    double mMagnitude = 5.0;
};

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
        RegisterSelectionClass<SkyObject>();
    }
    ~StNavigationWorld()
    {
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
