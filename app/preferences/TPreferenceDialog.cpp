// The preferences dialog: its panels, the switch between them, its working record, closing and
// what it keeps when it goes.
#include "app/preferences/TPreferenceDialog.h"

#include "app/TProgramWindows.h"
#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TPreferenceCompletions.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/dialogs/DialogAlerts.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/TMessage.h"

#include <algorithm>

namespace {
constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }

constexpr int32_t kChooser = C("PrfP");
constexpr int32_t kPanels = C("MuPa");
constexpr int16_t kAlertTexts = 10030;
constexpr int16_t kKeepTitle = 32766;
constexpr int16_t kHideButton = 32767;
constexpr int16_t kPanelChrome = 50; // the strip below the panel: chooser and buttons
constexpr int32_t kStarsPanelCommand = 4517;

int16_t sLastPanel = 1;
TPreferenceDialog::PendingPeerListSource sPendingPeerList = nullptr;

} // namespace

PreferenceDialogServices& GetPreferenceDialogServices()
{
    static PreferenceDialogServices services;
    return services;
}

void TPreferenceDialog::SetPendingPeerListSource(PendingPeerListSource source) { sPendingPeerList = source; }

int16_t TPreferenceDialog::GetLastPanel() { return sLastPanel; }

void TPreferenceDialog::SetLastPanel(int16_t panel) { sLastPanel = panel; }

TPreferenceDialog::TPreferenceDialog(LStream* stream) : LWindow(stream) {}

LRegisteredObject* TPreferenceDialog::CreateFromStream(LStream* stream) { return new TPreferenceDialog(stream); }

TPreferenceDialog::~TPreferenceDialog()
{
    const PreferenceDialogServices& services = GetPreferenceDialogServices();
    if (services.sendSharedDomeSettings)
        services.sendSharedDomeSettings();
    if (LControl* chooser = GetChooser())
        sLastPanel = int16_t(chooser->GetValue());
    if (LMultiPanelView* panels = GetPanels()) {
        const uint16_t stars = uint16_t(GetPanelForCommand(kStarsPanelCommand));
        if (stars != 1 && panels->HasPanel(stars) && services.storePanelHeight) {
            int16_t width = 0;
            int16_t height = 0;
            panels->GetPanel(stars)->GetFrameSize(width, height);
            services.storePanelHeight(height);
        }
    }
    if (services.storePlacement) {
        const TRect16 content = GetContainerScreenRect();
        services.storePlacement(content.top, content.left, content.bottom, content.right);
    }
    if (gPreferenceDialog == this)
        gPreferenceDialog = nullptr;
    else if (gDomePreferenceDialog == this)
        gDomePreferenceDialog = nullptr;
    if (services.savePreferences)
        services.savePreferences();
    mWorking.reset();
}

LControl* TPreferenceDialog::GetChooser() { return dynamic_cast<LControl*>(FindPaneByID(kChooser)); }

LMultiPanelView* TPreferenceDialog::GetPanels()
{
    return dynamic_cast<LMultiPanelView*>(FindPaneByID(kPanels));
}

void TPreferenceDialog::OnCreationComplete()
{
    LWindow::OnCreationComplete();
    if (LControl* chooser = GetChooser()) {
        chooser->AddListener(this);
        chooser->SetValue(2);
    }
    // Every panel is made now, and loads its controls from the working record as it is made.
    if (LMultiPanelView* panels = GetPanels())
        panels->CreateAllPanels();
}

int16_t TPreferenceDialog::GetPanelForCommand(int32_t command)
{
    if (command == 127)
        return sLastPanel;
    const PreferenceDialogServices& services = GetPreferenceDialogServices();
    const bool advanced = services.hasAdvancedFeatures && services.hasAdvancedFeatures();
    if (!advanced && services.isSinglePanelEdition && services.isSinglePanelEdition())
        return 1;
    switch (command) {
    case 4513: return 1;
    case 4514: return 3;
    case 4515: return 4;
    case 4516: return advanced ? 5 : 1;
    case 4517: return advanced ? 6 : 5;
    case 4518: return advanced ? 7 : 6;
    case 4519: return advanced ? 8 : 1;
    default: return 1;
    }
}

void TPreferenceDialog::SelectPanelForCommand(int32_t command)
{
    if (LControl* chooser = GetChooser())
        chooser->SetValue(GetPanelForCommand(command));
}

void TPreferenceDialog::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kChooser: ShowChosenPanel(); break;
    case C("Next"): StepPanel(1); break;
    case C("Prev"): StepPanel(-1); break;
    case C("FaDF"): AskToRestoreFactorySettings(); break;
    default: break;
    }
}

void TPreferenceDialog::ShowChosenPanel()
{
    LControl* chooser = GetChooser();
    LMultiPanelView* panels = GetPanels();
    if (chooser == nullptr || panels == nullptr)
        return;
    if (panels->HasPanel(panels->GetCurrentIndex()))
        panels->GetPanel(panels->GetCurrentIndex())->SetFrameBinding(SBooleanRect{});
    panels->Hide();
    Draw(nullptr);
    panels->SwitchToPanel(uint16_t(chooser->GetValue()), false);
    if (panels->HasPanel(panels->GetCurrentIndex())) {
        int16_t width = 0;
        int16_t height = 0;
        panels->GetPanel(panels->GetCurrentIndex())->GetFrameSize(width, height);
        const TRect16& limits = GetSizeLimits(); // minimum height, minimum width, maximum height, maximum width
        int32_t w = width;
        int32_t h = int32_t(height) + kPanelChrome;
        w = std::max<int32_t>(limits.left, std::min<int32_t>(w, limits.right));
        h = std::max<int32_t>(limits.top, std::min<int32_t>(h, limits.bottom));
        ResizeContentTo(int16_t(w), int16_t(h));
    }
    panels->Show();
}

void TPreferenceDialog::StepPanel(int direction)
{
    LControl* chooser = GetChooser();
    if (chooser == nullptr)
        return;
    const int32_t value = chooser->GetValue();
    const int32_t last = chooser->GetMaxValue();
    if (direction > 0)
        chooser->SetValue(value < last ? value + 1 : 1);
    else
        chooser->SetValue(value > 1 ? value - 1 : last);
}

void TPreferenceDialog::AskToRestoreFactorySettings()
{
    DoAlertWithCompletion(kAlertTexts, LStr255(kAlertTexts, 48), LStr255(kAlertTexts, 49), 50, kKeepTitle,
                          kHideButton, new TFactoryDefaultsCompletion(this), this);
}

void TPreferenceDialog::DoClose()
{
    const PreferenceDialogServices& services = GetPreferenceDialogServices();
    if (LCommander* scene = services.currentSceneCommander ? services.currentSceneCommander() : nullptr)
        LCommander::SwitchTarget(scene);
    LWindow::DoClose();
}

void TPreferenceDialog::RequestClose() { LWindow::RequestClose(); }

void TPreferenceDialog::MoveContentTo(int16_t top, int16_t left)
{
    if (top == kNoMove && left == kNoMove)
        return;
    // The window moves by its frame; the frame's edge above and beside the content is added.
    MoveWindowTo(top, left);
    const TRect16 content = GetContentBounds();
    const int32_t v = int32_t(top) + (int32_t(top) - content.top);
    const int32_t h = int32_t(left) + (int32_t(left) - content.left);
    if (v != top || h != left)
        MoveWindowTo(int16_t(std::clamp<int32_t>(v, -32000, 32000)), int16_t(std::clamp<int32_t>(h, -32000, 32000)));
}

TValueList* TPreferenceDialog::GetWorkingPreferences()
{
    if (mWorking == nullptr) {
        if (IsDomeDialog()) {
            if (sPendingPeerList != nullptr)
                mWorking = sPendingPeerList();
        } else {
            mWorking = std::make_unique<TValueList>(true, 2);
            if (const PrefPanelServices& services = GetPrefPanelServices(); services.writePreferences)
                services.writePreferences(*mWorking);
        }
    }
    if (mWorking != nullptr)
        mWorking->mState = false;
    return mWorking.get();
}

TPreferenceDialog* OpenPreferenceDialog(int32_t command)
{
    if (gPreferenceDialog != nullptr)
        return gPreferenceDialog;
    const PreferenceDialogServices& services = GetPreferenceDialogServices();
    const int16_t id = services.dialogID ? services.dialogID() : 4025;
    // A layout that cannot be read opens nothing.
    LWindow* window = nullptr;
    try {
        window = LWindow::CreateFromResource(id, services.superCommander ? services.superCommander() : nullptr);
    } catch (const LException&) {
        return nullptr;
    }
    auto* dialog = dynamic_cast<TPreferenceDialog*>(window);
    if (dialog == nullptr) {
        delete window;
        return nullptr;
    }
    gPreferenceDialog = dialog;
    try {
        LinkListenerToBroadcasters(dialog, dialog, id);
    } catch (const LException&) {
        // No listener list: the buttons are not heard, the dialog still shows its panels.
    }
    dialog->SelectPanelForCommand(command);
    int16_t top = kNoMove;
    int16_t left = kNoMove;
    if (services.placement)
        services.placement(top, left);
    dialog->MoveContentTo(top, left);
    return dialog;
}
