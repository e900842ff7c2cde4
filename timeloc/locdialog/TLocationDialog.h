#pragma once
// The location dialog ('LoDi', views 2000-2003): the user chooses where the observer stands.
// It edits a working copy of the location held by a private situation of its own; the lower part
// is a panel that fits the working location's kind (on a body, at its centre, above it, in orbit,
// in space) and is rebuilt whenever the kind changes. Only OK hands the result to the document,
// as one undoable change; Cancel gives the document back the place the dialog opened on. The same
// dialog edits the home location without a document. While any location dialog exists the timers
// that obey the program-wide suspension stand still.

#include "astro/location/TLocationAssociationMixin.h"
#include "framework/dialogs/LDialogBox.h"

#include <memory>

class LTabsControl;
class LTimerSuspender;
class TLocation;
class TPlanetPopup;
class TScene;
class TSituation;
class WindowPlacement;

// The panes the dialog looks up.
namespace location_dialog {
constexpr int32_t kBodyPopup = FourCC("PlPo");
constexpr int32_t kKindPopup = FourCC("LoKi");
constexpr int32_t kSpacePopup = FourCC("HePo");
constexpr int32_t kPlaceText = FourCC("Nice");
constexpr int32_t kCityList = FourCC("DatB");
constexpr int32_t kStyleTabs = FourCC("Styl");
constexpr int32_t kMultiPanel = FourCC("Mult");
constexpr int32_t kHomeNote = FourCC("LHoM");
constexpr int32_t kRecentNote = FourCC("LNoR");
constexpr int32_t kOKButton = 900;
constexpr MessageT msg_MakeHome = FourCC("GetS");
constexpr MessageT msg_GoHome = FourCC("Home");
constexpr MessageT msg_CityChosen = 20550;
constexpr int16_t kHomeLocationView = 2003;
constexpr int16_t kUndoItem = 68;
} // namespace location_dialog

class TLocationDialog : public LDialogBox, public TLocationAssociationMixin {
public:
    static constexpr OSType kClassID = FourCC("LoDi");

    explicit TLocationDialog(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TLocationDialog() override;

    void OnCreationComplete() override;
    // Command 9020 belongs to the city list's conversion; every other command to the chain.
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    void ListenToMessage(TMessage& message) override;

    // Opens the dialog on a document's situation (a snapshot is kept for Cancel).
    void EditSituationLocation(TSituation* situation);
    // Opens it on a copy of a location without a document (the home location); the location
    // given is never changed.
    void EditLocation(TLocation* location);
    // Replaces the working-location pointer; the dialog keeps its own retain of it.
    void SetWorkingLocation(TLocation* location);
    // The scene that shows the document situation, else the program's current scene.
    TScene* GetScene() const;

    // ---- Kinds and panels ----
    // Replaces the panel by the one the working location asks for and sets the kind controls.
    // A panel view that cannot be built raises (nilP) and leaves the panel that was shown.
    void RebuildLocationPanel();
    // Kinds 1-4 on the body of the popup (on it, at its centre, above it, in orbit), 6 in space;
    // every kind then rebuilds the panel.
    void SetLocationKind(int16_t kind);
    void MakeBodyLocation();
    void MakeSpaceLocation();

    TLocation* GetWorkingLocation() const { return mWorkingLocation; }
    TLocation* GetSnapshotLocation() const { return mSnapshotLocation; }
    TSituation* GetPrivateSituation() const { return mPrivateSituation.get(); }
    TSituation* GetDocumentSituation() const;
    LPane* GetLocationPanel() const { return mLocationPanel; }
    TPlanetPopup* GetBodyPopup() const { return mBodyPopup; }

    // Command 9020: asks for a gazetteer, its country and province tables and the city list to
    // write, then converts (CityListCommand.cpp). Any cancel writes nothing.
    void ConvertCityList();

    // The number of location dialogs that exist (each suspends the timers while it lives).
    static int CountOpenDialogs();
    // Where the dialog's place on the screen is kept between runs (the application's remembered
    // frames, item 6 of 10071): a dialog opens there and leaves its place there. Null: none.
    static void SetPlacementStore(WindowPlacement* placement);

private:
    void ApplyAndClose();
    void Cancel();
    void MakeHome();
    void GoHome();
    void ShowPlaceName();
    // A dialog at its remembered place that reaches beyond its document's window moves back
    // inside it as far as it fits.
    void KeepInsideDocumentWindow();
    // Gives every direct sub-pane tied to locations the working location.
    void HandWorkingLocationToPanes(LView& container);

    std::unique_ptr<LTimerSuspender> mTimerSuspender;
    int16_t mBaseWidth = 0;
    int16_t mBaseHeight = 0;
    LPane* mLocationPanel = nullptr;        // a sub-pane of the dialog
    TPlanetPopup* mBodyPopup = nullptr;     // not owned: a pane of the dialog
    std::unique_ptr<TSituation> mPrivateSituation;
    TLocation* mSnapshotLocation = nullptr; // one reference owned
    TLocation* mWorkingLocation = nullptr;  // one reference of the dialog's own (the private
                                            // situation holds another)
    TSituation* mDocumentSituation = nullptr; // not owned; checked against the registry on use
    LTabsControl* mStyleTabs = nullptr;     // not owned: a pane of panel 2020
};

// The first-run prompt: the dialog on the home location, modal, above the other windows; the
// answer is the message that ended it (901 when it was closed).
int32_t RunHomeLocationDialog();
// Command 4017: the dialog on the home location, modeless.
TLocationDialog* OpenHomeLocationDialog();
// The listener the situation's command 4002 links to the dialog's controls: the dialog made
// from the view, opened on the situation and owned by its scene's window; null when the window
// is not a location dialog.
LListener* AdoptLocationDialog(LWindow* window, TSituation* situation);
