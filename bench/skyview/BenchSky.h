#pragma once
// A sky view for the frame benchmarks: a document window of the test layout 2980 holding one
// scene of the situation, shown, at the given size. The window owns the scene.

#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "skyview/scene/TScene.h"

class TSituation;

struct BenchSky {
    LWindow* window;
    TScene* scene;
    BenchSky(TSituation* situation, int16_t width, int16_t height)
    {
        window = LWindow::CreateFromResource(2980, nullptr);
        window->ResizeContentTo(width, height);
        LView::SetDefaultView(window);
        PaneSettings pane;
        pane.width = width;
        pane.height = height;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = -1;
        scene = new TScene(pane, ViewSettings{}, situation, 0, 0, -1, -1, true);
        LView::SetDefaultView(nullptr);
        window->Show();
        if (window->IsVisible())
            scene->OnSuperShown();
    }
    ~BenchSky() { delete window; }
    BenchSky(const BenchSky&) = delete;
    BenchSky& operator=(const BenchSky&) = delete;
};
