#pragma once
// The find panel ('Find', views 902 and 903): a side panel, or the content of the find dialog,
// that finds objects by name in its scene's layers. Typing searches once the typing pauses
// (15 ticks), narrowing the last results where that is sound; Return searches at once and
// centres the first result. The match-mode popup 'Type' searches again, 'PanF' and 'Zoom' set
// the centring lock and the zoom preference, 'WebF' opens the web search.

#include "framework/panes/LControl.h"
#include "platform/powerplant/LListener.h"
#include "selection/find/TFindResults.h"
#include "ui/panels/TPanel.h"

#include <memory>
#include <map>
#include <string>
#include <vector>

class SelectionSituation;
class TFindEditText;
class TSelectionBrowser;
class TSelectionItem;
class TTrigger;

namespace find_panel {
constexpr int32_t kField = FourCC("Edit");
constexpr int32_t kMatchMode = FourCC("Type");
constexpr int32_t kWebSearch = FourCC("WebF");
constexpr int32_t kLock = FourCC("PanF");
constexpr int32_t kZoom = FourCC("Zoom");
constexpr int32_t kStatus = FourCC("Stat");
constexpr int32_t kScopeStatus = FourCC("SeSt");
constexpr int32_t kBrowser = FourCC("DatB");
constexpr uint32_t kDelayTicks = 15;
} // namespace find_panel

class TFindPanel : public TPanel, public LListener {
public:
    static constexpr OSType kClassID = FourCC("Find");

    explicit TFindPanel(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // The trigger first (no search starts in a panel that goes), then the rows, both lists.
    ~TFindPanel() override;

    // Wires the controls: the two boxes show their preferences before the panel listens, the
    // first status text, the browser's columns sorted by name, the field tied to the panel.
    void OnCreationComplete() override;
    // A new scene: its situation's layers are searched again.
    void SetScene(LayerScene* scene) override;
    LCommander* GetCommander() override;
    void ListenToMessage(TMessage& message) override;

    // Brings the results up to date with the field: nothing for an unchanged trimmed text,
    // a narrowing where it is sound, else the full search; then the status texts.
    void UpdateSearch();
    // Return: no pending search, the search now, and the view centred on the first row.
    void SearchNow();
    // The full search of the field's text.
    void RunSearch();
    void UpdateStatusTexts();

    TFindResults& GetResults() { return mResults; }
    TSelectionBrowser* GetBrowser() const { return mBrowser; }
    TFindEditText* GetField() const { return mField; }
    TTrigger* GetTrigger() const { return mTrigger.get(); }
    // The first top-level row's object (in the browser's order), or null.
    TSelection* GetFirstResult() const;

private:
    SelectionSituation* GetSituation() const;
    LStr255 ReadFieldText() const;
    void Narrow(const LString& text);
    void ShowResults(const std::vector<TSelection*>& objects);
    // One row for a copy of the object; a later object of a name already shown becomes a child
    // of the first row of that name (looked up in a map, not by re-sorting the browser).
    // The solar system as a tree of planet rows; false without the body catalogue.
    bool ShowSolarSystemTree();
    void AddResultRow(const TSelection& object, std::map<std::string, TSelectionItem*>& ioFirstOfName);
    void SetUpColumns();
    void RemoveAllRows();

    TFindResults mResults;
    std::unique_ptr<TTrigger> mTrigger;
    TSelectionBrowser* mBrowser = nullptr; // a sub-pane
    TFindEditText* mField = nullptr;       // a sub-pane
};

void RegisterFindPanelClasses();
