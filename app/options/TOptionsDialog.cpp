// The options dialog: an options panel in a dialog, bound to the options of its situation.
#include "app/options/TOptionsDialog.h"

#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "framework/panes/LView.h"
#include "framework/panes/ViewResources.h"
#include "layers/options/OptionsPanel.h"
#include "layers/options/TOptions.h"
#include "layers/options/UOptions.h"
#include "layers/scene/LayerScene.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "ui/controls/TPaneControls.h"

#include <algorithm>

namespace {

constexpr int32_t kSnapshotVersion = 33;
constexpr int16_t kTitles = 10279;
constexpr int16_t kPanelTitle = 3;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kSettingsUndo = 49;
// The room below the panel for OK and Cancel.
constexpr int16_t kButtonRow = 40;

LCommander* sCommander = nullptr;
// Where the last dialog was closed (top, left of its content; none at first).
bool sHasPlace = false;
int16_t sPlaceV = 0;
int16_t sPlaceH = 0;

void OpenOptionsPanel(LayerSituation* situation, TOptions* options, int16_t panelID)
{
    auto* sky = dynamic_cast<TSituation*>(situation);
    if (sky != nullptr && options != nullptr)
        TOptionsDialog::Open(*sky, *options, panelID, sCommander);
}

} // namespace

TOptionsDialog::TOptionsDialog(LStream* stream) : LDialogBox(stream) {}

TOptionsDialog::~TOptionsDialog()
{
    // The options stop talking to the panel before its panes go.
    if (TSituation* situation = LiveSituation())
        for (TOptions* options : situation->GetOptionsList())
            options->RemoveListener(this);
    mPanel.reset();
}

TSituation* TOptionsDialog::LiveSituation() const
{
    const auto& live = TSituation::GetRegistry();
    return std::find(live.begin(), live.end(), mSituation) != live.end() ? mSituation : nullptr;
}

TOptionsDialog* TOptionsDialog::Open(TSituation& situation, TOptions& options, int16_t panelID, LCommander* commander)
{
    UOptions* manager = UOptions::GetProgramOptions();
    if (manager != nullptr)
        manager->StoreSituationAsDefaults(&situation);
    LWindow* made = nullptr;
    try {
        made = LWindow::CreateFromResource(kLayoutID, commander);
    } catch (...) {
        made = nullptr;
    }
    auto* dialog = dynamic_cast<TOptionsDialog*>(made);
    if (dialog == nullptr) {
        delete made;
        return nullptr;
    }
    if (!dialog->BuildPanel(panelID)) {
        delete dialog;
        return nullptr;
    }
    dialog->mSituation = &situation;
    if (manager != nullptr) {
        auto snapshot = std::make_unique<TFastHandleStream>(1000);
        manager->WriteDefaultsToStream(*snapshot, kSnapshotVersion);
        snapshot->SetMarker(0, streamFrom_Start);
        dialog->mSnapshot = std::move(snapshot);
    }
    for (int32_t button : {kOK, kCancel})
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(dialog->FindPaneByID(button == kOK ? 1 : 2)))
            broadcaster->AddListener(dialog);
    dialog->Bind();
    LStr255 title(kTitles, kPanelTitle);
    LStr255 name;
    options.GetDisplayName(name);
    if (const uint8_t at = title.Find("@1", 2, 1); at != 0)
        title.Replace(at, 2, name.Chars(), name.Length());
    dialog->SetText(title);
    if (sHasPlace)
        dialog->MoveWindowTo(sPlaceV, sPlaceH);
    dialog->Show();
    dialog->Select();
    return dialog;
}

bool TOptionsDialog::BuildPanel(int16_t panelID)
{
    auto* content = dynamic_cast<LView*>(FindPaneByID(kContentViewID));
    if (content == nullptr)
        return false;
    LPane* built = nullptr;
    try {
        built = CreatePanesFromResource(panelID, content, this);
    } catch (...) {
        return false;
    }
    auto* view = dynamic_cast<LView*>(built);
    if (view == nullptr) {
        delete built;
        return false;
    }
    if (view->GetSuperView() != content)
        view->PutInside(content);
    mPanelView = view;
    int16_t width = 0;
    int16_t height = 0;
    view->GetFrameSize(width, height);
    ResizeContentTo(int16_t(std::clamp(int32_t(width), int32_t(240), int32_t(2000))),
                    int16_t(std::clamp(int32_t(height) + kButtonRow, int32_t(120), int32_t(2000))));
    mPanel = std::make_unique<TPaneControlView>(*this);
    return true;
}

void TOptionsDialog::Bind()
{
    if (mSituation == nullptr || mPanel == nullptr)
        return;
    // The options redraw their situation's scene when a control changes them.
    auto* scene = dynamic_cast<LayerScene*>(mSituation->GetScene());
    mRefreshing = true;
    for (TOptions* options : mSituation->GetOptionsList()) {
        if (scene != nullptr && options->GetScene() == nullptr)
            options->SetScene(scene);
        options->AttachToPanel(*mPanel);
        options->UpdatePanel(*mPanel);
        options->AddListener(this);
    }
    mRefreshing = false;
    mBound = true;
}

void TOptionsDialog::RefreshPanel()
{
    TSituation* situation = LiveSituation();
    if (!mBound || mRefreshing || situation == nullptr)
        return;
    // Filling the panel may make options report again; one pass answers them all.
    mRefreshing = true;
    for (TOptions* options : situation->GetOptionsList())
        if (options->IsListening())
            options->UpdatePanel(*mPanel);
    mRefreshing = false;
}

void TOptionsDialog::ReceiveMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kOK:
        Accept(); // deletes this dialog: nothing follows
        return;
    case kCancel:
        Cancel(); // deletes this dialog: nothing follows
        return;
    case msg_OptionsChanged:
        RefreshPanel();
        return;
    default:
        return;
    }
}

void TOptionsDialog::RememberPlace()
{
    const TRect16 bounds = GetContentBounds();
    sHasPlace = true;
    sPlaceV = bounds.top;
    sPlaceH = bounds.left;
}

void TOptionsDialog::Accept()
{
    Hide();
    UOptions* manager = UOptions::GetProgramOptions();
    TSituation* situation = LiveSituation();
    if (situation != nullptr && mSnapshot != nullptr)
        situation->PostAction(
            new TOptionsAction(std::move(mSnapshot), *situation, kUndoTexts, kSettingsUndo, true));
    if (manager != nullptr && situation != nullptr) {
        manager->StoreSituationAsDefaults(situation);
        manager->WriteDefaultsFiles(0);
    }
    RememberPlace();
    AttemptClose();
}

void TOptionsDialog::Cancel()
{
    // The panel about to go is not filled by the restoring below.
    mBound = false;
    Hide();
    UOptions* manager = UOptions::GetProgramOptions();
    TSituation* situation = LiveSituation();
    if (manager != nullptr && situation != nullptr && mSnapshot != nullptr) {
        mSnapshot->SetMarker(0, streamFrom_Start);
        manager->ReadDefaultsFromStream(*mSnapshot, kSnapshotVersion);
        manager->ApplyDefaultsToSituation(situation, true);
    }
    RememberPlace();
    AttemptClose();
}

void InstallOptionsDialog(LCommander* commander)
{
    sCommander = commander;
    SetOptionsPanelOpener(commander != nullptr ? &OpenOptionsPanel : nullptr);
}
