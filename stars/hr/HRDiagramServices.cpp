#include "stars/hr/HRDiagramServices.h"

#include "stars/hr/THRDiagramOptions.h"
#include "stars/hr/THRDiagramPane.h"
#include "stars/hr/THRDiagramPlugin.h"

#include "framework/resources/ClassCreator.h"
#include "framework/resources/ClassRegistry.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/LCommander.h"
#include "framework/windows/LWindow.h"
#include "platform/win32/WinUser.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/TScene.h"

namespace {
constexpr int16_t kDiagramWindowID = 935;
}

void InstallHRDiagram()
{
    RegisterClassID(THRDiagramPane::kClassID, kClassFamilyPane, CreatePaneFromStream<THRDiagramPane>);
    RegisterClassID(THRDiagramOptions::kClassID, kClassFamilyPane, CreatePaneFromStream<THRDiagramOptions>);
    static THRDiagramPlugin* plugin = new THRDiagramPlugin; // lives for the whole run
    SetDrawnObjectHook(plugin);
    SceneCommandServices& services = GetSceneCommandServices();
    services.exportStarData = [](TScene& scene) {
        THRDiagramPlugin* diagram = THRDiagramPlugin::Get();
        if (diagram == nullptr)
            return;
        const OSErr result = diagram->ExportSkyData(nullptr, scene);
        if (result != 0 && result != 1)
            MessageBeep(0);
    };
    services.openHRDiagram = [](TScene& scene) { OpenHRDiagramWindow(scene); };
}

LWindow* OpenHRDiagramWindow(TScene& scene)
{
    if (THRDiagramPane* pane = scene.GetDiagramPane()) {
        if (LWindow* window = pane->GetOwnerWindow()) {
            window->Show();
            window->Select();
            return window;
        }
    }
    LWindow* window = LWindow::CreateFromResource(kDiagramWindowID, LCommander::GetTopCommander());
    if (window == nullptr)
        return nullptr;
    auto* pane = dynamic_cast<THRDiagramPane*>(window->FindPaneByID(int32_t(THRDiagramPane::kClassID)));
    if (pane == nullptr) {
        delete window;
        return nullptr;
    }
    pane->SetScene(&scene);
    // The options under the caption; the window still shows the diagram without them.
    try {
        if (auto* options = dynamic_cast<THRDiagramOptions*>(
                CreatePanesFromResource(THRDiagramOptions::kViewID, window, nullptr)))
            options->SetScene(&scene);
    } catch (...) {
    }
    window->Show();
    window->Select();
    // The next frame collects the names, and with them the diagram's stars.
    scene.ForceRedraw();
    return window;
}
