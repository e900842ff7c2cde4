// The scene tool bar: its set-up, its binding to a scene, the drawing hold around its moves,
// its read-outs and status text, and its buttons.
#include "ui/toolbars/TNCToolbarView.h"

#include "astro/DateTexts.h"
#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "astro/location/TLocation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/TextParsing.h"
#include "framework/panes/LControl.h"
#include "framework/product/TProduct.h"
#include "layers/framework/TLayer.h"
#include "layers/options/TOptions.h"
#include "math/SDateRec.h"
#include "platform/powerplant/TMessage.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "ui/controls/TFieldView.h"
#include "ui/controls/TNeoSlider.h"
#include "ui/toolbars/TReadoutSource.h"
#include "ui/toolbars/ToolbarServices.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
constexpr int16_t kHelpList = 3010;
// The panes of a sky window that stand under its tool bars in the same view, and whether each
// also gives or takes the room (it reaches down to the window's bottom): the time tool bar and
// the side-panel tabs.
constexpr std::array<std::pair<OSType, bool>, 2> kPanesUnderToolbar{{{FourCC("Topp"), false}, {FourCC("TabP"), true}}};
constexpr int16_t kStatusTexts = 10160;
constexpr double kHighestSunTimeElevation = 1000000.0;
constexpr uint8_t kLocationOnBody = 1;
constexpr uint8_t kLocationSpaceship = 3;
constexpr uint8_t kMetres = 2;

constexpr int32_t Code(const char (&id)[5]) { return int32_t(FourCC(id)); }

// The pane id of four characters.
int32_t PaneIdOf(const char* id)
{
    return int32_t(uint32_t(uint8_t(id[0])) << 24 | uint32_t(uint8_t(id[1])) << 16 |
                   uint32_t(uint8_t(id[2])) << 8 | uint32_t(uint8_t(id[3])));
}

// Table A: the help text of each pane and whether the tool bar listens to it.
struct SetupRow {
    const char* id;
    int16_t help; // 0: none
    bool listens;
    bool controlOnly; // the row is for a control; else any pane
};
constexpr SetupRow kSetupRows[] = {
    {"ZoIn", 3, false, false}, {"ZoOu", 4, false, false}, {"EleS", 7, false, false},
    {"UpUp", 1, false, false}, {"Down", 2, false, false}, {"spla", 10, false, true},
    {"Forw", 11, false, true}, {"Stop", 12, false, true}, {"Back", 13, false, true},
    {"sbac", 14, false, true}, {"noww", 34, true, true},  {"snrs", 35, true, true},
    {"noon", 37, true, true},  {"snst", 36, true, true},  {"midn", 38, true, true},
    {"home", 32, true, true},  {"stlc", 33, true, true},  {"nrth", 39, true, true},
    {"soth", 40, true, true},  {"east", 41, true, true},  {"west", 42, true, true},
    {"zeni", 49, true, true},  {"TSte", 16, false, false}, {"EdTi", 17, true, false},
    {"gazD", 8, false, false}, {"fovD", 9, false, false},  {"Hand", 18, false, false},
    {"Midn", 38, true, true},
};
// The help text of the fields of the field views among them.
struct FieldHelpRow {
    const char* id;
    int16_t help;
};
constexpr FieldHelpRow kFieldHelpRows[] = {{"TSte", 15}, {"EdTi", 5}};
// The panes whose messages the tool bar hears besides: the graph tool's range buttons.
constexpr const char* kRangeButtons[] = {"Ran-", "Ran+"};

// Table B's dome controls: the document listens to them.
struct DomeRow {
    const char* id;
    int16_t help;
};
constexpr DomeRow kDomeRows[] = {{"Exec", 19}, {"Refr", 21}, {"Fade", 22}, {"syTi", 23},
                                 {"sySt", 24}, {"syFl", 25}, {"syLo", 26}, {"ayLo", 31},
                                 {"syFi", 27}, {"ayFi", 30}, {"syGa", 28}, {"ayGa", 29}};

bool EditionIsPavilion()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr && product->GetEditionLetter() == 'i';
}

void PassSceneToSubPanes(LView& view, LayerScene* scene)
{
    for (LPane* pane : view.GetSubPanes())
        if (auto* aware = dynamic_cast<TSceneAssociationMixin*>(pane))
            aware->SetScene(scene);
}

// The check mark of an option command on the layer of the id: the item's on state.
bool OptionItemOn(TSituation& situation, int32_t layerId, int32_t command)
{
    TLayer* layer = situation.FindLayerById(layerId);
    TOptions* options = layer != nullptr ? layer->GetOptions() : nullptr;
    if (options == nullptr)
        return false;
    bool enabled = false;
    bool usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    options->FindCommandStatus(&situation, command, enabled, usesMark, mark, name);
    return usesMark && mark != 0;
}

bool HasOptions(TSituation& situation, int32_t layerId)
{
    TLayer* layer = situation.FindLayerById(layerId);
    return layer != nullptr && layer->GetOptions() != nullptr;
}

void DrawNow(LPane* pane)
{
    if (pane != nullptr)
        pane->Draw(nullptr);
}
} // namespace

ToolbarServices& GetToolbarServices()
{
    static ToolbarServices services;
    return services;
}

TNCToolbarView::TNCToolbarView(LStream* stream) : TToolbarView(stream) {}

LRegisteredObject* TNCToolbarView::CreateFromStream(LStream* stream) { return new TNCToolbarView(stream); }

TNCToolbarView::~TNCToolbarView() = default;

template <class T> T* TNCToolbarView::Find(const char* id)
{
    return dynamic_cast<T*>(FindPaneByID(PaneIdOf(id)));
}

TScene* TNCToolbarView::GetToolbarScene() const { return dynamic_cast<TScene*>(GetScene()); }

void TNCToolbarView::OnCreationComplete()
{
    TToolbarView::OnCreationComplete();
    // The zoom slider may stand beyond its maximum when the scene is zoomed in past it.
    if (auto* slider = Find<TNeoSlider>("slFO"))
        slider->SetUnclamped(true);
    for (const SetupRow& row : kSetupRows) {
        LPane* pane = Find<LPane>(row.id);
        if (pane == nullptr || pane == this)
            continue;
        auto* control = dynamic_cast<LControl*>(pane);
        if (row.controlOnly && control == nullptr)
            continue;
        if (row.id[0] == 'Z' && row.id[1] == 'o')
            pane->Show();
        pane->SetHelpText(kHelpList, row.help);
        if (auto* fields = dynamic_cast<TFieldView*>(pane))
            for (const FieldHelpRow& fieldRow : kFieldHelpRows)
                if (std::strncmp(fieldRow.id, row.id, 4) == 0)
                    fields->SetFieldsHelpText(kHelpList, fieldRow.help);
        if (row.listens)
            if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane))
                broadcaster->AddListener(this);
    }
    mStatusControl = Find<LControl>("Stat");
    for (const char* id : kRangeButtons)
        if (auto* broadcaster = Find<LBroadcaster>(id))
            broadcaster->AddListener(this);
}

std::vector<std::pair<LPane*, bool>> TNCToolbarView::FindPanesUnder()
{
    std::vector<std::pair<LPane*, bool>> under;
    LPane* root = GetRootPane();
    if (root == nullptr)
        return under;
    int32_t left = 0;
    int32_t top = 0;
    GetFrameLocation(left, top);
    for (const auto& [id, resizes] : kPanesUnderToolbar) {
        LPane* pane = root->FindPaneByID(int32_t(id));
        if (pane == nullptr || pane == this || pane->GetSuperView() != GetSuperView())
            continue;
        int32_t paneLeft = 0;
        int32_t paneTop = 0;
        pane->GetFrameLocation(paneLeft, paneTop);
        if (paneTop >= top)
            under.emplace_back(pane, resizes);
    }
    return under;
}

void TNCToolbarView::ToggleShown()
{
    TScene* scene = GetToolbarScene();
    if (scene != nullptr) {
        TMessage hold(msg_SidePanelSlideBegins);
        scene->ListenToMessage(hold);
    }
    // The panes under the bar move with it, as its neighbour does: a bar that leaves its room to
    // the neighbour alone would leave the time tool bar and the tabs standing over the sky.
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    LPane* root = GetRootPane();
    const LPane* neighbour = mNeighbourPaneID != 0 && root != nullptr ? root->FindPaneByID(mNeighbourPaneID) : nullptr;
    const bool moves = neighbour != nullptr && neighbour != this && height > 0;
    const int16_t shift = GetVisibleState() == TriState::On ? int16_t(-height) : height;
    const std::vector<std::pair<LPane*, bool>> under = moves ? FindPanesUnder() : std::vector<std::pair<LPane*, bool>>();
    TToolbarView::ToggleShown();
    for (const auto& [pane, resizes] : under) {
        pane->MoveBy(0, shift, !resizes);
        if (resizes)
            pane->ResizeBy(0, int16_t(-shift), true);
    }
    scene = GetToolbarScene();
    if (scene != nullptr) {
        TMessage drawPending(msg_SidePanelSlideStep);
        scene->ListenToMessage(drawPending);
        TMessage release(msg_SidePanelSlideEnds);
        scene->ListenToMessage(release);
    }
}

void TNCToolbarView::SetScene(LayerScene* layerScene)
{
    TSceneAssociationMixin::SetScene(layerScene);
    PassSceneToSubPanes(*this, layerScene);
    if (auto* zoom = Find<LView>("Zoom"))
        PassSceneToSubPanes(*zoom, layerScene);
    if (auto* well = Find<LView>("Well"))
        PassSceneToSubPanes(*well, nullptr);
    if (auto* well2 = Find<LView>("Wel2"))
        PassSceneToSubPanes(*well2, layerScene);
    TScene* scene = dynamic_cast<TScene*>(layerScene);
    if (scene == nullptr)
        return;
    TSituation* situation = scene->GetSituation();
    if (situation != nullptr)
        situation->AddListener(this);
    if (TProjector* projector = scene->GetProjectorPointer())
        projector->AddListener(this);
    // Table B.
    if (auto* slider = Find<TSceneAssociationMixin>("slFO"))
        slider->SetScene(layerScene);
    if (auto* fieldOfView = Find<LControl>("SFOV"))
        fieldOfView->AddListener(scene);
    if (auto* location = Find<TReadoutSource>("EleS"))
        if (location->GetReadoutKind() == TReadoutSource::Kind::location)
            location->SetSituation(situation);
    RefreshLocationDisplay(true);
    if (auto* locationButton = Find<LControl>("LocB"))
        locationButton->AddListener(this);
    for (const char* id : {"Down", "UpUp"}) {
        LPane* pane = Find<LPane>(id);
        if (auto* aware = dynamic_cast<TSceneAssociationMixin*>(pane))
            aware->SetScene(layerScene);
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane))
            broadcaster->AddListener(this);
    }
    if (auto* home = Find<LControl>("Home"))
        home->AddListener(scene);
    RefreshStatusText();
    RefreshGazeDisplay(false);
    if (auto* space = Find<LControl>("Spac")) {
        space->SetHelpText(kHelpList, 43);
        if (situation != nullptr)
            space->AddListener(situation);
    }
    if (EditionIsPavilion()) {
        const struct {
            const char* id;
            int16_t help;
        } options[] = {{"Info", 44}, {"Cnst", 45}, {"LocG", 46}, {"Eclp", 47}, {"RemA", 48}};
        for (const auto& row : options)
            if (auto* control = Find<LControl>(row.id)) {
                control->SetHelpText(kHelpList, row.help);
                control->AddListener(this);
            }
        RefreshOptionButtons(scene);
    }
    const SituationServices& services = GetSituationServices();
    TSituationDocument* document =
        situation != nullptr && services.findDocument ? services.findDocument(situation) : nullptr;
    auto* documentListener = dynamic_cast<LListener*>(document);
    if (documentListener == nullptr)
        return;
    for (const DomeRow& row : kDomeRows)
        if (auto* control = Find<LControl>(row.id)) {
            control->SetHelpText(kHelpList, row.help);
            control->AddListener(documentListener);
        }
    if (auto* live = Find<LControl>("LivE")) {
        live->SetHelpText(kHelpList, 20);
        const bool on = GetToolbarServices().liveMode && GetToolbarServices().liveMode();
        live->SetValue(on ? 1 : 0);
        live->SetText(LStr255(kStatusTexts, on ? 4 : 5));
        live->AddListener(documentListener);
    }
}

// ---- Read-outs ----

void TNCToolbarView::RefreshLocationDisplay(bool drawNow)
{
    auto* readout = Find<TReadoutSource>("EleS");
    if (readout == nullptr || readout->GetReadoutKind() != TReadoutSource::Kind::location)
        return;
    if (readout->UpdateText() && drawNow)
        DrawNow(dynamic_cast<LPane*>(readout));
}

void TNCToolbarView::RefreshGazeDisplay(bool drawNow)
{
    auto* readout = Find<TReadoutSource>("gazD");
    if (readout == nullptr || readout->GetReadoutKind() != TReadoutSource::Kind::gazeDirection)
        return;
    readout->UpdateText();
    if (drawNow)
        DrawNow(dynamic_cast<LPane*>(readout));
}

void TNCToolbarView::RefreshFOVDisplay(bool drawNow)
{
    auto* readout = Find<TReadoutSource>("fovD");
    if (readout == nullptr || readout->GetReadoutKind() != TReadoutSource::Kind::fieldOfView)
        return;
    readout->UpdateText();
    if (drawNow)
        DrawNow(dynamic_cast<LPane*>(readout));
}

void TNCToolbarView::RefreshStatusText()
{
    TScene* scene = GetToolbarScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    if (mStatusControl == nullptr || situation == nullptr)
        return;
    LStr255 current;
    mStatusControl->GetText(current);
    LStr255 text;
    TFlowingTime& time = situation->GetCurrentTime();
    if (time.IsNow() && time.IsRealTimeRate()) {
        text.AssignResource(kStatusTexts, 1);
        if (!(text == current))
            mStatusControl->SetText(text);
        return;
    }
    double julianDate = time.GetJulianDate();
    if (TLocation* location = situation->GetLocation())
        location->ToLocalTime(julianDate);
    FormatRelativeDate(julianDate, text, true, false);
    if (text.Length() != 0 || current.Length() != 0)
        mStatusControl->SetText(text);
}

void TNCToolbarView::RefreshOptionButtons(TScene* scene)
{
    if (!EditionIsPavilion() || scene == nullptr || scene->GetSituation() == nullptr)
        return;
    TSituation& situation = *scene->GetSituation();
    StopListening();
    const ToolbarServices& services = GetToolbarServices();
    if (auto* info = Find<LControl>("Info"))
        if (services.hoverOverlayExists && services.hoverOverlayExists())
            info->SetValue(services.hoverOverlayOn && services.hoverOverlayOn() ? 1 : 0);
    const struct {
        const char* id;
        int32_t layer;
        int32_t command;
    } buttons[] = {{"Cnst", 6000, 6011}, {"LocG", 3000, 5022}, {"Eclp", 7000, 5040}};
    for (const auto& button : buttons)
        if (auto* control = Find<LControl>(button.id))
            if (HasOptions(situation, button.layer))
                control->SetValue(OptionItemOn(situation, button.layer, button.command) ? 1 : 0);
    StartListening();
}

// ---- Messages ----

void TNCToolbarView::SendToScene(int32_t command)
{
    if (TScene* scene = GetToolbarScene())
        scene->DoCommand(command, nullptr);
}

void TNCToolbarView::ListenToMessage(TMessage& message)
{
    const int32_t code = int32_t(message.GetMessage());
    TScene* scene = GetToolbarScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    const ToolbarServices& services = GetToolbarServices();
    switch (code) {
    case 4002:
        if (situation != nullptr)
            situation->DoCommand(4002, nullptr);
        return;
    case 6111: case 6112: case 6113: case 6114: case 6124: case 6130: case 6131:
        SendToScene(code);
        return;
    case 6140:
        if (situation != nullptr)
            situation->GetCurrentTime().PostGoToNowAction(situation, true, true);
        return;
    case 6141: JumpToSunEvent(0); return;
    case 6142: JumpToSunEvent(1); return;
    case 6143: JumpToSunEvent(2); return;
    case 6144: JumpToNextMidnight(); return;
    case 9501: LocationReplaced(); return;
    case 9600: case 9601: case 9602: case 9603: case 9604: case 9710: case 10021:
        RefreshLocationDisplay(true);
        return;
    case 9701: RefreshStatusText(); return;
    case 10004: case 14000: RefreshFOVDisplay(true); return;
    case 10005: RefreshGazeDisplay(true); return;
    case 10199: case 13000: RefreshOptionButtons(scene); return;
    case 21400: case 21401:
        for (const char* id : {"UpUp", "Down", "home"})
            if (auto* control = Find<LControl>(id)) {
                if (code == 21400)
                    control->Disable();
                else
                    control->Enable();
            }
        return;
    case 33001:
        if (scene != nullptr && services.hasGraphView && services.hasGraphView(*scene) && services.drawGraphNow)
            services.drawGraphNow(*scene);
        return;
    case 33002: case Code("Ran-"): case 33003: case Code("Ran+"):
        if (scene != nullptr && services.hasGraphView && services.hasGraphView(*scene) &&
            services.changeGraphTimeRange)
            services.changeGraphTimeRange(*scene, code == 33002 || code == Code("Ran-"));
        return;
    case Code("Cnst"): SendToScene(6011); return;
    case Code("Eclp"): SendToScene(5040); return;
    case Code("LocG"): SendToScene(5022); return;
    case Code("Elev"): ElevationTyped(message); return;
    case Code("Info"):
        if (services.hoverOverlayExists && services.hoverOverlayExists() && services.toggleHoverOverlay)
            services.toggleHoverOverlay();
        return;
    case Code("RemA"): RemoveAllGuides(); return;
    case Code("SysT"):
        if (scene != nullptr) {
            TMessage now(FourCC("SysT"));
            scene->ListenToMessage(now);
        }
        return;
    default:
        return;
    }
}

// The observer's location when the sun-time buttons may act: on a body, below 1,000 km.
static TLocation* SunTimeLocation(TSituation* situation)
{
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    if (location == nullptr || location->GetKind() != kLocationOnBody)
        return nullptr;
    if (!(location->GetElevation() < kHighestSunTimeElevation))
        return nullptr;
    return location;
}

void TNCToolbarView::JumpToSunEvent(int which)
{
    TScene* scene = GetToolbarScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    if (SunTimeLocation(situation) == nullptr)
        return;
    const ToolbarServices& services = GetToolbarServices();
    double julianDate = 0.0;
    // An event that does not occur that day posts nothing.
    if (!services.riseTransitSet || !services.riseTransitSet(*situation, which, julianDate) ||
        !std::isfinite(julianDate))
        return;
    TTime::PostSetTimeAction(situation, julianDate, true);
}

void TNCToolbarView::JumpToNextMidnight()
{
    TScene* scene = GetToolbarScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    TLocation* location = SunTimeLocation(situation);
    if (location == nullptr)
        return;
    SDateRec date;
    location->GetLocalDate(date);
    date.day = int16_t(date.day + 1);
    date.hour = date.minute = date.second = 0;
    TTime::PostSetTimeAction(situation, location->LocalDateToJulian(date), false);
}

void TNCToolbarView::LocationReplaced()
{
    TScene* scene = GetToolbarScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    if (auto* space = Find<LControl>("Spac"); space != nullptr && situation != nullptr) {
        TLocation* location = situation->GetLocation();
        const bool spaceship = location != nullptr && location->GetKind() == kLocationSpaceship;
        space->StopBroadcasting();
        space->SetValue(spaceship ? 1 : 0);
        space->StartBroadcasting();
    }
    RefreshLocationDisplay(true);
    if (LPane* timeView = Find<LPane>("EdTi"))
        timeView->Refresh();
}

void TNCToolbarView::ElevationTyped(TMessage& message)
{
    auto* pane = static_cast<LPane*>(message.GetData2());
    if (pane == nullptr)
        return;
    LStr255 text;
    pane->GetText(text);
    if (text.Length() == 0)
        return;
    bool ok = false;
    const double metres = ParseDistance(text, &ok, kMetres);
    // Text that is not a distance, or no finite one, changes nothing.
    if (!ok || !std::isfinite(metres))
        return;
    TScene* scene = GetToolbarScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    if (situation != nullptr && situation->GetLocation() != nullptr)
        situation->GetLocation()->SetElevation(metres, false);
}

void TNCToolbarView::RemoveAllGuides()
{
    TScene* scene = GetToolbarScene();
    if (scene == nullptr || scene->GetSituation() == nullptr)
        return;
    for (int32_t command : {5090, 5091, 5070, 5071, 5072, 5073, 5074})
        SendToScene(command);
    TSituation& situation = *scene->GetSituation();
    if (HasOptions(situation, 6000))
        for (int32_t command : {6011, 6008, 6009})
            if (OptionItemOn(situation, 6000, command))
                SendToScene(command);
    if (HasOptions(situation, 3000) && OptionItemOn(situation, 3000, 5022))
        SendToScene(5022);
    if (HasOptions(situation, 7000) && OptionItemOn(situation, 7000, 5040))
        SendToScene(5040);
    RefreshOptionButtons(scene);
}
