#pragma once
// The go-to-coordinates dialog ('Goto', view 3063): the user types a position in one of several
// coordinate frames, chosen by the tabs 'Goto', and Go turns the current sky view to it. Each
// tab's panel ('PaEq' right ascension and declination, 'PaLo' azimuth and altitude, 'PaGo' any
// other frame) shows the position in its own frame, and switching tabs carries it across.

#include "framework/dialogs/LDialogBox.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/panes/LView.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/powerplant/LListener.h"

#include <cstdint>
#include <memory>

class LTimerSuspender;
class TScene;

namespace goto_dialog {
constexpr int16_t kView = 3063;
constexpr int32_t kGoButton = 900;
constexpr int32_t kCancelButton = 901;
constexpr int32_t kLockBox = FourCC("PanF");
constexpr int32_t kTabs = FourCC("Goto");
constexpr int32_t kPanels = FourCC("Mult");
constexpr int32_t kPanel = FourCC("Panl");
constexpr int32_t kOppositeButton = FourCC("Anti");
constexpr int16_t kAlerts = 10265;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kUndoItem = 53;
constexpr int16_t kGoSound = 9090;
constexpr int16_t kCancelSound = 9052;
} // namespace goto_dialog

// One coordinate panel: two text fields (longitude, latitude) in one frame. The longitude is
// written as an azimuth-style angle, the latitude as an angle; an unreadable text gives an alert.
class TGotoPanelBase : public LView, public LListener {
public:
    static constexpr OSType kClassID = FourCC("PaGo");

    // The view record, then the latitude field id, the longitude field id and the frame code
    // (int32 each).
    explicit TGotoPanelBase(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void OnCreationComplete() override;
    // Writes the direction, given in a frame, into the two fields in the panel's frame (at the
    // current scene's time and place); nothing without a current scene.
    virtual void SetFromVector(const TCartesian& direction, int32_t frame);
    // 'Anti': the opposite point of the sphere.
    void ListenToMessage(TMessage& message) override;
    // From the fields' spherical coordinates to the frame's, and back; unchanged here.
    virtual void FromDisplayPolar(TPolar& ioPolar) const { (void)ioPolar; }
    virtual void ToDisplayPolar(TPolar& ioPolar) const { (void)ioPolar; }

    // Reads the fields into a unit vector of the panel's frame (outFrame is always the panel's).
    // Empty fields read as (0, 0) and fail without an alert; text that is no angle fails with
    // one alert, the longitude's before the latitude's. A plain number is hours in the first
    // field of an equatorial frame (4, 5), degrees elsewhere. True only when both were read.
    bool GetVector(TCartesian& outDirection, int32_t& outFrame);
    // Listens to the window's 'Anti' button once.
    void ListenToOppositeButton();

    int32_t GetFrame() const { return mFrame; }
    int32_t GetLongitudeFieldID() const { return mLongitudeField; }
    int32_t GetLatitudeFieldID() const { return mLatitudeField; }

protected:
    // Steps 1-3 of writing: the direction in the panel's frame as a polar; false without a scene.
    bool PolarInOwnFrame(const TCartesian& direction, int32_t frame, TPolar& outPolar) const;
    void SetFieldTexts(const LString& longitude, const LString& latitude);

    int32_t mFrame = 4;
    int32_t mLongitudeField = 0;
    int32_t mLatitudeField = 0;

private:
    bool mListensToOpposite = false;
};

class TEquatorialPanel : public TGotoPanelBase {
public:
    static constexpr OSType kClassID = FourCC("PaEq");
    explicit TEquatorialPanel(LStream* stream) : TGotoPanelBase(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // Right ascension and declination in the user's styles.
    void SetFromVector(const TCartesian& direction, int32_t frame) override;
};

// Azimuth runs the other way round than the horizon frame's longitude: shown A is stored 2 pi - A.
class TLocalPanel : public TGotoPanelBase {
public:
    static constexpr OSType kClassID = FourCC("PaLo");
    explicit TLocalPanel(LStream* stream) : TGotoPanelBase(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);
    void SetFromVector(const TCartesian& direction, int32_t frame) override;
    void FromDisplayPolar(TPolar& ioPolar) const override;
    void ToDisplayPolar(TPolar& ioPolar) const override;
};

// The panels of the tabs; switching carries the position typed in one panel into the next.
class TGotoMultipane : public LMultiPanelView {
public:
    static constexpr OSType kClassID = FourCC("GoMu");
    explicit TGotoMultipane(LStream* stream) : LMultiPanelView(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void SwitchToPanel(uint16_t index, bool deleteOld) override;
    LView* CreatePanel(uint16_t index) override;
    // The go-to panel of the panel shown, or null.
    TGotoPanelBase* GetShownGotoPanel();
};

class TGotoDialog : public LDialogBox {
public:
    static constexpr OSType kClassID = FourCC("Goto");

    // While the dialog exists the timers that obey the program-wide suspension stand still (the
    // sky's frames among them), as in the location dialog: the dialog paints and the view waits.
    explicit TGotoDialog(LStream* stream);
    ~TGotoDialog() override;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // The lock box and the remembered tab, then the view centre in the panel shown.
    void OnCreationComplete() override;
    // Shown, the dialog draws itself whole at once.
    void Show() override;
    // 900 Go, 901 Cancel, 'PanF' the centring lock; 104 closes as in every dialog.
    void ListenToMessage(TMessage& message) override;
    // Fills the panel shown with the current view centre; nothing without a current scene.
    virtual void SetFromViewCentre();
    // Go: centres the current scene on a spot at the typed position (the view centre when the
    // text does not read), locked as the preference says, undoably; answers 900.
    virtual int32_t GoToCoordinates();

    TGotoMultipane* GetPanels() const;
    TGotoPanelBase* GetShownGotoPanel() const;

    // The tab shown at the next opening (1-based; 2 at start), for the run only.
    static int32_t GetRememberedTab();
    static void SetRememberedTab(int32_t tab);

private:
    void RememberTab();

    std::unique_ptr<LTimerSuspender> mTimerSuspender;
};

// The current scene the dialog works on (TScene::GetCurrentScene unless a test gives one).
TScene* GetGotoScene();
void SetGotoSceneForTesting(TScene* scene);

// The listener the situation's command 4015 links to the dialog's controls: the dialog made
// from view 3063, attached to the current scene's window; null when the window is not one.
LListener* AdoptGotoDialog(LWindow* window);
void RegisterGotoDialogClasses();
