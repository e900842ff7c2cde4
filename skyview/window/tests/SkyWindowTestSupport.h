#pragma once
// The sky window tests: a stand-in document that owns its situation, and a sky window built
// from the program's view resource 1060 the way documents build it.

#include "skyview/scene/tests/SceneTestSupport.h"
#include "framework/panes/LView.h"
#include "framework/resources/ClassRegistry.h"
#include "platform/quicktime/Files.h"
#include "render/ClassRegistration.h"
#include "skyview/ClassRegistration.h"
#include "skyview/window/SkyWindowServices.h"
#include "skyview/window/TSceneScroller.h"
#include "skyview/window/TSkyWindow.h"

namespace window_test {

constexpr int16_t kSkyWindowView = 1060;

class FakeDocument : public TSkyWindowDocument
{
public:
    explicit FakeDocument(TSituation* situation) : mSituation(situation) {}
    TSituation* GetSituation() const override { return mSituation; }
    bool HasUnsavedChanges() const override { return unsaved; }
    void AttemptQuit(uint32_t option) override { quits.push_back(option); }
    void Close() override { ++closes; }
    void ReplaceWithFile(const FSSpec& file) override { replacedBy.push_back(file); }
    void ApplyOptionsFileUndoably(const FSSpec& file) override { optionsFrom.push_back(file); }
    const FSSpec* GetDocumentFile() const override { return hasFile ? &file : nullptr; }
    bool unsaved = false;
    bool hasFile = false;
    FSSpec file{};
    std::vector<FSSpec> replacedBy;
    std::vector<FSSpec> optionsFrom;
    std::vector<uint32_t> quits;
    int closes = 0;

private:
    TSituation* mSituation;
};

inline void EnsureSkyViewClasses()
{
    static const bool registered = [] {
        RegisterSkyviewClasses();
        // The media window's picture pane is the rendering base's picture view.
        RegisterRenderClasses();
        // The window's main area is a right view of the frame of controls, above the sky view;
        // without that frame it stays a plain view.
        if (!IsClassIDRegistered(FourCC("rSiz")))
            RegisterClassID(FourCC("rSiz"), LView::CreateFromStream);
        return true;
    }();
    (void)registered;
}

// A sky window of a stand-in document, with its scene initialised and its scroller attached.
class StSkyWindow
{
public:
    explicit StSkyWindow(TSituation* situation) : document(situation)
    {
        EnsureSkyViewClasses();
        TBaseWindow::SetDocumentUnderConstruction(&document);
        window = dynamic_cast<TSkyWindow*>(LWindow::CreateFromResource(kSkyWindowView, nullptr));
        TBaseWindow::SetDocumentUnderConstruction(nullptr);
        if (window == nullptr)
            return;
        if (window->GetScene() != nullptr)
            window->GetScene()->InitScene(situation, 0.0, 0.0, -1.0, -1.0);
        if (window->GetScroller() != nullptr)
            window->GetScroller()->AttachToScene();
        window->Show();
        windowtest::Drain();
    }
    ~StSkyWindow() { delete window; }
    StSkyWindow(const StSkyWindow&) = delete;
    StSkyWindow& operator=(const StSkyWindow&) = delete;

    FakeDocument document;
    TSkyWindow* window = nullptr;
};

} // namespace window_test
