// The adapters between the documents and the frame of controls.
#include "app/ProgramPanes.h"

#include "app/documents/DocumentNeighbours.h"
#include "app/documents/TSceneDocumentView.h"
#include "foundation/strings/LString.h"
#include "framework/panes/LPane.h"
#include "framework/windows/LWindow.h"
#include "skyview/scene/TScene.h"
#include "ui/panels/MultiPanelViews.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/tabs/TVerticalTabButton.h"
#include "ui/divider/TDividerControl.h"
#include "ui/toolbars/TNCToolbarView.h"

#include <map>
#include <memory>

namespace {

class ToolbarPane : public TDocumentPane {
public:
    explicit ToolbarPane(TNCToolbarView& toolbar) : mToolbar(toolbar) {}
    LCommander* GetCommander() override { return &mToolbar; }
    void SetScene(TScene* scene) override { mToolbar.SetScene(scene); }

private:
    TNCToolbarView& mToolbar;
};

class MultiPanelPane : public TDocumentPane {
public:
    explicit MultiPanelPane(TMultiPanelViewAssociatedWithScene& view) : mView(view) {}
    LCommander* GetCommander() override { return nullptr; }
    void SetScene(TScene* scene) override { mView.SetScene(scene); }

private:
    TMultiPanelViewAssociatedWithScene& mView;
};

class SceneTabsPane : public TDocumentTabs {
public:
    explicit SceneTabsPane(TSceneTabs& tabs) : mTabs(tabs) {}
    LCommander* GetCommander() override { return &mTabs; }
    void SetScene(TScene* scene) override { mTabs.SetScene(scene); }
    LBroadcaster& GetBroadcaster() override { return mTabs; }
    void SetReturnTarget(LCommander* commander) override { mTabs.SetFallbackCommander(commander); }
    void SetValueLimits(int32_t minimum, int32_t maximum) override
    {
        mTabs.SetMinValue(minimum);
        mTabs.SetMaxValue(maximum);
    }
    bool SelectPanelTitled(const std::string& title, bool) override
    {
        TVerticalTabButton* tab = mTabs.FindTabByName(LStr255(title.c_str()));
        if (tab == nullptr)
            return false;
        mTabs.SelectTab(tab, true, false);
        return true;
    }
    bool HasPanelTitled(const std::string& title) const override
    {
        return mTabs.FindTabByName(LStr255(title.c_str())) != nullptr;
    }
    // The tab strip opens and closes at once: the animate flag is not used.
    void SetPanelAreaOpen(bool open, bool) override
    {
        if (open)
            mTabs.OpenPanelArea();
        else
            mTabs.ClosePanelArea();
    }
    LCommander* GetCurrentTarget() override { return mTabs.GetTargetCommander(); }

private:
    TSceneTabs& mTabs;
};

// The documents' divider over the frame of controls' one: the stored position is the first
// pane's size.
class DividerPane : public TDocumentPane, public TDocumentDivider {
public:
    explicit DividerPane(TDividerControl& divider) : mDivider(divider) {}
    LCommander* GetCommander() override { return nullptr; }
    void SetScene(TScene*) override {}
    int16_t GetPosition() const override { return mDivider.GetPosition(); }
    void SetPosition(int16_t position, bool animate) override { mDivider.SetPosition(position, animate); }

private:
    TDividerControl& mDivider;
};

// The graph area "Conj" of a sky window as the documents' graph. Until the graph tool attaches
// its graph view to the area, the area carries no settings of its own; it stands there so that
// the document keeps the divider's position (the graph area's size) with its other values.
class GraphAreaPane : public TDocumentPane, public TDocumentGraph {
public:
    explicit GraphAreaPane(LPane&) {}
    LCommander* GetCommander() override { return nullptr; }
    void SetScene(TScene*) override {}
    void WriteValues(TValueList&) override {}
    void ReadValues(TValueList&) override {}
};

struct Adapter {
    const void* object = nullptr; // the object it was made for
    std::unique_ptr<TDocumentPane> pane;
};

// Every pane is asked for again and again while windows are set up: one adapter a pane, made
// again when another object comes to stand at the same place.
std::map<const LPane*, Adapter>& Adapters()
{
    static std::map<const LPane*, Adapter> adapters;
    return adapters;
}

template <class Class, class AdapterClass> TDocumentPane* AdapterFor(LPane& pane, Class& object)
{
    Adapter& entry = Adapters()[&pane];
    if (entry.object != &object || dynamic_cast<AdapterClass*>(entry.pane.get()) == nullptr) {
        entry.object = &object;
        entry.pane = std::make_unique<AdapterClass>(object);
    }
    return entry.pane.get();
}

} // namespace

TDocumentPane* DocumentPaneOf(LPane& pane)
{
    if (auto* tabs = dynamic_cast<TSceneTabs*>(&pane))
        return AdapterFor<TSceneTabs, SceneTabsPane>(pane, *tabs);
    if (auto* toolbar = dynamic_cast<TNCToolbarView*>(&pane))
        return AdapterFor<TNCToolbarView, ToolbarPane>(pane, *toolbar);
    if (auto* view = dynamic_cast<TMultiPanelViewAssociatedWithScene*>(&pane))
        return AdapterFor<TMultiPanelViewAssociatedWithScene, MultiPanelPane>(pane, *view);
    if (auto* divider = dynamic_cast<TDividerControl*>(&pane))
        return AdapterFor<TDividerControl, DividerPane>(pane, *divider);
    return nullptr;
}

namespace {

LPane* FindPaneOfView(TDocumentView* view, OSType id)
{
    auto* sceneView = dynamic_cast<TSceneDocumentView*>(view);
    LWindow* window = sceneView != nullptr ? sceneView->GetScene().GetOwnerWindow() : nullptr;
    return window != nullptr ? window->FindPaneByID(int32_t(id)) : nullptr;
}

} // namespace

TDocumentDivider* DocumentDividerOf(TDocumentView* view)
{
    LPane* pane = FindPaneOfView(view, FourCC("Divi"));
    return pane != nullptr ? dynamic_cast<TDocumentDivider*>(DocumentPaneOf(*pane)) : nullptr;
}

TDocumentGraph* DocumentGraphOf(TDocumentView* view)
{
    LPane* pane = FindPaneOfView(view, FourCC("Conj"));
    return pane != nullptr ? dynamic_cast<TDocumentGraph*>(AdapterFor<LPane, GraphAreaPane>(*pane, *pane))
                           : nullptr;
}

TSceneSidePanel* SceneSidePanelOf(TScene& scene)
{
    LWindow* window = scene.GetOwnerWindow();
    auto* tabs = window != nullptr ? dynamic_cast<TSceneTabs*>(window->FindPaneByID(int32_t(FourCC("TabP")))) : nullptr;
    return tabs != nullptr ? &tabs->GetSidePanel() : nullptr;
}
