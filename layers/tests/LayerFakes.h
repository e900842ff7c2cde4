#pragma once
// Test fakes of what the layer machinery reaches above itself: a stand-in clock, a situation
// that records what it is asked, a scene, menus, panel controls, and the program's resource
// file for the string lists the options read.

#include "foundation/strings/LString.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/agents/TAgentList.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLayer.h"
#include "layers/options/LayerMenus.h"
#include "layers/options/OptionsPanel.h"
#include "layers/scene/LayerScene.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "math/TTimer.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace layer_test {

// Time stands still until a test moves it.
inline double& ClockMicroseconds()
{
    static double now = 1.0e9;
    return now;
}
inline double ReadClock()
{
    return ClockMicroseconds();
}
inline void AdvanceSeconds(double seconds)
{
    ClockMicroseconds() += seconds * 1.0e6;
}

class StStandInClock
{
public:
    StStandInClock() { SetMicrosecondClock(&ReadClock); }
    ~StStandInClock() { SetMicrosecondClock(nullptr); }
};

// The compiled resource file beside the program. Where none was open before, every file is
// closed again at the end; where the test program keeps its own files open for all its tests
// (windowtest::EnsureFramework), only this one is, so the tests after it still read theirs.
class StProgramResources
{
public:
    StProgramResources()
    {
        mOthersOpen = CurResFile() != -1;
        mOpened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"), &mRefNum) == 0;
        GetStringListCache().Flush();
    }
    ~StProgramResources()
    {
        GetStringListCache().Flush();
        if (!mOthersOpen)
            CloseAllResourceFiles();
        else if (mOpened)
            CloseResFile(mRefNum);
    }
    StProgramResources(const StProgramResources&) = delete;
    StProgramResources& operator=(const StProgramResources&) = delete;
    bool IsOpen() const { return mOpened; }

private:
    bool mOthersOpen = false;
    bool mOpened = false;
    int16_t mRefNum = -1;
};

class FakeScene : public LayerScene
{
public:
    ~FakeScene() override
    {
        // As the scene does: untie every object still on the list.
        const auto objects = associations;
        for (TSceneAssociationMixin* object : objects)
            object->SetScene(nullptr);
    }
    void AddAssociatedObject(TSceneAssociationMixin* object) override
    {
        associations.push_back(object);
        ++additions;
    }
    void RemoveAssociatedObject(TSceneAssociationMixin* object) override
    {
        const auto found = std::find(associations.begin(), associations.end(), object);
        if (found != associations.end())
            associations.erase(found);
        ++removals;
    }
    void ForceRedraw() override { ++redraws; }
    int32_t GetFrameNumber() const override { return frame; }
    int16_t GetAutoLimitingMagnitude() override { return autoLimit; }

    std::vector<TSceneAssociationMixin*> associations;
    int additions = 0;
    int removals = 0;
    int redraws = 0;
    int32_t frame = 1;
    int16_t autoLimit = 600;
};

class FakeSituation : public LayerSituation
{
public:
    ~FakeSituation() override
    {
        // Agents hold pointers into the layers' options: they go first.
        agents.DeleteAllAgents();
        for (TLayer* layer : layers)
            delete layer;
    }
    TAgentList& GetAgents() override { return agents; }
    int32_t CountLayers() const override { return int32_t(layers.size()); }
    TLayer* GetLayerAt(int32_t index) const override
    {
        return index >= 1 && index <= CountLayers() ? layers[std::size_t(index - 1)] : nullptr;
    }
    void AppendLayer(TLayer* layer) override { layers.push_back(layer); }
    LayerScene* GetLayerScene() override { return scene; }
    void ApplyValuesUndoable(std::unique_ptr<TValueList> values, const LStr255& undoText,
                             const LStr255& redoText) override
    {
        applied = std::move(values);
        undo = undoText.ToStdString();
        redo = redoText.ToStdString();
        ++applications;
    }
    void ApplyValuesUndoableByIds(std::unique_ptr<TValueList> values, int16_t listId, int16_t item) override
    {
        applied = std::move(values);
        undo = LStr255(listId, item).ToStdString();
        redo = LStr255(int16_t(listId + 1), item).ToStdString();
        undoItem = item;
        ++applications;
    }
    void BroadcastChange(bool) override { ++changeBroadcasts; }
    void SetModified(bool value) override { modified = value; }
    void StoreSituationOptionsAsDefault() override { ++situationStores; }
    void ApplyDefaultSituationOptions() override { ++situationApplies; }

    std::string AppliedText(const LString& key) const
    {
        LStr255 text;
        if (!applied || !applied->GetString(key, text))
            return "(absent)";
        return text.ToStdString();
    }

    TAgentList agents;
    std::vector<TLayer*> layers;
    LayerScene* scene = nullptr;
    std::unique_ptr<TValueList> applied;
    std::string undo;
    std::string redo;
    int16_t undoItem = 0;
    int applications = 0;
    int changeBroadcasts = 0;
    bool modified = false;
    int situationStores = 0;
    int situationApplies = 0;
};

class FakeMenu : public LayerMenu
{
public:
    struct Item {
        std::string text;
        int32_t command;
    };
    int32_t CountItems() const override { return int32_t(items.size()); }
    void InsertItem(const LStr255& text, int32_t command, int32_t afterIndex) override
    {
        const std::size_t at = std::min<std::size_t>(std::size_t(std::max(afterIndex, 0)), items.size());
        items.insert(items.begin() + std::ptrdiff_t(at), Item{text.ToStdString(), command});
    }
    void AppendItem(const LStr255& text, int32_t command) override
    {
        items.push_back(Item{text.ToStdString(), command});
    }
    int32_t IndexOfCommand(int32_t command) const override
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].command == command)
                return int32_t(i + 1);
        return 0;
    }
    void GetItemText(int32_t index, LStr255& outText) const override
    {
        outText = items.at(std::size_t(index - 1)).text.c_str();
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Item& item : items)
            texts.push_back(item.text);
        return texts;
    }

    std::vector<Item> items;
};

class FakeMenuBar : public LayerMenuBar
{
public:
    LayerMenu* FindMenu(int16_t menuID) override
    {
        const auto found = menus.find(menuID);
        return found != menus.end() ? &found->second : nullptr;
    }
    std::map<int16_t, FakeMenu> menus;
};

// Sets the program-wide menu ids to 1 .. 10 and installs the bar for the test's duration.
class StLayerMenus
{
public:
    StLayerMenus()
    {
        int16_t id = 1;
        for (int16_t* menuID : MenuIDs()) {
            *menuID = id;
            bar.menus[id++];
        }
        SetLayerMenuBar(&bar);
    }
    ~StLayerMenus()
    {
        SetLayerMenuBar(nullptr);
        for (int16_t* menuID : MenuIDs())
            *menuID = kNoMenuID;
    }
    FakeMenu& Menu(int16_t menuID) { return bar.menus[menuID]; }
    static std::vector<int16_t*> MenuIDs()
    {
        return {&gViewSolarSystemMenuID,    &gViewStarsMenuID,    &gViewDeepSpaceMenuID,
                &gViewConstellationsMenuID, &gViewOtherMenuID,    &gOptionsSolarSystemMenuID,
                &gOptionsStarsMenuID,       &gOptionsDeepSpaceMenuID, &gOptionsOtherMenuID,
                &gLabelsMenuID,             &gOptionsFileMenuID};
    }

    FakeMenuBar bar;
};

class FakeControl : public PanelControl
{
public:
    FakeControl(int32_t paneID, Kind kind) : mPaneID(paneID), mKind(kind) {}

    Kind GetKind() const override { return mKind; }
    int32_t GetPaneID() const override { return mPaneID; }
    int32_t GetValue() const override { return value; }
    // A control broadcasts its value message, as a real one does.
    void SetValue(int32_t newValue) override
    {
        value = newValue;
        Broadcast();
    }
    void Enable(bool isEnabled) override { enabled = isEnabled; }
    double GetRealValue() const override { return real; }
    double GetLowerRealValue() const override { return lower; }
    void SetRealValue(double newValue, bool) override { real = newValue; }
    void SetLowerRealValue(double newValue, bool) override { lower = newValue; }
    void GetText(LStr255& outText) const override { outText = text.c_str(); }
    void SetText(const LStr255& newText) override { text = newText.ToStdString(); }
    void GetColour(RGBColor& outColour) const override { outColour = colour; }
    void SetColour(const RGBColor& newColour) override { colour = newColour; }
    void AppendItem(const LStr255& itemText) override { items.push_back(itemText.ToStdString()); }
    PanelControl* FindPaneInWindow(int32_t paneID) override { return window ? window(paneID) : nullptr; }
    double GetMaximum() const override { return maximum; }
    bool IsClosingBroadcast() const override { return closing; }
    void BuildAllPages() override { ++pagesBuilt; }

    // What a user's change sends.
    void Broadcast()
    {
        TMessage message(mPaneID, value, this);
        BroadcastMessage(message);
    }

    int32_t value = 0;
    bool enabled = true;
    double real = 0.0;
    double lower = 0.0;
    std::string text;
    RGBColor colour{0, 0, 0};
    double maximum = 1e300;
    bool closing = false;
    int pagesBuilt = 0;
    std::vector<std::string> items;
    std::function<PanelControl*(int32_t)> window;

private:
    int32_t mPaneID;
    Kind mKind;
};

class FakePanel : public OptionsPanel
{
public:
    FakeControl& Add(int32_t paneID, PanelControl::Kind kind)
    {
        auto& control = controls[paneID];
        control = std::make_unique<FakeControl>(paneID, kind);
        control->window = [this](int32_t id) { return FindPaneAnywhere(id); };
        return *control;
    }
    FakePanel& AddSubview(int32_t paneID)
    {
        auto& view = subviews[paneID];
        view = std::make_unique<FakePanel>();
        view->parent = this;
        return *view;
    }
    PanelControl* FindPaneByID(int32_t paneID) override
    {
        const auto found = controls.find(paneID);
        return found != controls.end() ? found->second.get() : nullptr;
    }
    OptionsPanel* FindSubview(int32_t paneID) override
    {
        const auto found = subviews.find(paneID);
        return found != subviews.end() ? found->second.get() : nullptr;
    }
    PanelControl* FindPaneAnywhere(int32_t paneID)
    {
        FakePanel* root = this;
        while (root->parent != nullptr)
            root = root->parent;
        return root->FindDeep(paneID);
    }
    PanelControl* FindDeep(int32_t paneID)
    {
        if (PanelControl* control = FindPaneByID(paneID))
            return control;
        for (auto& entry : subviews)
            if (PanelControl* control = entry.second->FindDeep(paneID))
                return control;
        return nullptr;
    }

    std::map<int32_t, std::unique_ptr<FakeControl>> controls;
    std::map<int32_t, std::unique_ptr<FakePanel>> subviews;
    FakePanel* parent = nullptr;
};

// Records the messages a broadcaster sends.
class MessageLog : public LListener
{
public:
    void ListenToMessage(TMessage& message) override
    {
        if (message.GetMessage() != msg_BroadcasterDied)
            messages.push_back(message.GetMessage());
    }
    int Count(int32_t message) const { return int(std::count(messages.begin(), messages.end(), message)); }
    std::vector<int32_t> messages;
};

} // namespace layer_test
