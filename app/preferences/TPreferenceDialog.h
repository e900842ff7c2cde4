#pragma once
// The preferences dialog: one preference panel at a time inside its multi-panel view 'MuPa',
// chosen with the panel chooser 'PrfP' or stepped through with Next and Previous; a button
// 'FaDF' offers to restore the factory settings. The dialog edits no value itself: the panels
// load from the working record it hands out and apply every change at once. It fits the window
// to the panel shown, and when it goes it remembers its panel (for the run), its place and the
// stars panel's height, and saves the preferences file.
//
// A dialog whose window user value is 555 is the dome peer machine's dialog: its working record
// is the preference list the peer sent, parked until the dialog takes it over.

#include "framework/windows/LWindow.h"
#include "platform/powerplant/LListener.h"

#include <functional>
#include <memory>

class LControl;
class LMultiPanelView;
class TValueList;

constexpr int32_t kDomePreferenceDialogUserValue = 555;

class TPreferenceDialog : public LWindow, public LListener {
public:
    static constexpr OSType kClassID = FourCC("Pref");

    explicit TPreferenceDialog(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TPreferenceDialog() override;

    void OnCreationComplete() override;
    void RequestClose() override;
    void DoClose() override;
    void ListenToMessage(TMessage& message) override;

    // The 1-based panel a panel command shows (127: the panel last shown in this run).
    static int16_t GetPanelForCommand(int32_t command);
    void SelectPanelForCommand(int32_t command);
    // Moves the window so that its content's top-left corner lies there (-999, -999: stays).
    void MoveContentTo(int16_t top, int16_t left);

    // Made on first use: a list (format version 2) holding the current value of every
    // preference; on the dome peer's dialog, the parked peer list (null until one arrived).
    TValueList* GetWorkingPreferences();
    bool IsDomeDialog() const { return GetUserValue() == kDomePreferenceDialogUserValue; }

    // The chooser and the multi-panel view, null when the layout lacks them or they are of
    // another class.
    LControl* GetChooser();
    LMultiPanelView* GetPanels();

    // The panel shown when a dialog was last destroyed (1 at start; never saved).
    static int16_t GetLastPanel();
    static void SetLastPanel(int16_t panel);

    // Where the dome peer's dialog finds the list a peer sent: it takes it over (null: none yet).
    using PendingPeerListSource = std::unique_ptr<TValueList> (*)();
    static void SetPendingPeerListSource(PendingPeerListSource source);

private:
    void ShowChosenPanel();
    void StepPanel(int direction);
    void AskToRestoreFactorySettings();

    std::unique_ptr<TValueList> mWorking;
};

// What the dialog asks of the running program; the program fills these at start-up (empty
// hooks leave their step undone).
struct PreferenceDialogServices {
    // The view resource of the local dialog (the product's) and the commander it is made under.
    std::function<int16_t()> dialogID;
    std::function<LCommander*()> superCommander;
    // Sends the settings every dome machine shares to the dome peer (on a dome controller with
    // the dome link on).
    std::function<void()> sendSharedDomeSettings;
    // The stored placement of the dialog (top, left, bottom, right; -999/-999 unset) and the
    // stored height of the stars panel.
    std::function<void(int16_t top, int16_t left, int16_t bottom, int16_t right)> storePlacement;
    std::function<void(int16_t& top, int16_t& left)> placement;
    std::function<void(int16_t height)> storePanelHeight;
    std::function<void()> savePreferences;
    // The current scene's commander, made the target before the dialog closes (null: none).
    std::function<LCommander*()> currentSceneCommander;
    // The product's advanced feature set and whether it is the edition whose dialog has one panel
    // for every command.
    std::function<bool()> hasAdvancedFeatures;
    std::function<bool()> isSinglePanelEdition;
    // The factory settings, after the dialog has closed: the online-update settings, the
    // preferences (and the user's copies of the default files), the star colours, a refresh of
    // every scene.
    std::function<void()> resetUpdateSettings;
    std::function<void()> resetPreferences;
    std::function<void()> resetStarColours;
    std::function<void()> refreshScenes;
};

PreferenceDialogServices& GetPreferenceDialogServices();

// Opens the local preferences dialog for a panel command (127, 4513 to 4519): the open one is
// returned unchanged; otherwise it is made from the product's view resource, tied to its
// listener list, shown on the command's panel at the saved place. Null when the resource makes
// no preferences dialog. It neither shows nor selects the dialog.
class TPreferenceDialog* OpenPreferenceDialog(int32_t command);
