#pragma once
// The gaze read-out of the sky window's tool bar ('gazD'): where the centre of the view points,
// in one of five systems (the local horizon, equatorial of J2000 and of the date, ecliptic,
// galactic). A click opens its menu: the system, or the go-to-coordinates dialog. The tool bar
// rebuilds the text on every change of the view's direction and draws it at once.

#include "framework/menus/TPopupHelper.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "timeloc/readouts/TLCDDisplay.h"
#include "ui/toolbars/TReadoutSource.h"

class TScene;

class TGazeDirectionDisplay : public TLCDDisplay, public TSceneAssociationMixin, public TReadoutSource {
public:
    static constexpr OSType kClassID = FourCC("gAzE");
    // The systems: 0 horizon, 1 equatorial J2000, 2 equatorial of date, 3 ecliptic, 4 galactic.
    static constexpr uint8_t kSystemCount = 5;

    // The read-out pane's record; nothing of its own.
    explicit TGazeDirectionDisplay(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TGazeDirectionDisplay() override;

    void ClickSelf(MouseDownRecord& record) override;
    // Joins the scene and rebuilds the text (no drawing); no scene empties it.
    void SetScene(LayerScene* scene) override;

    // TReadoutSource.
    Kind GetReadoutKind() const override { return Kind::gazeDirection; }
    bool UpdateText() override;
    void SetSituation(TSituation*) override {}

    // The text for the scene and the system: empty without a scene or a finite direction.
    void BuildText(LString& outText);
    uint8_t GetSystem() const { return mSystem; }
    void SetSystem(uint8_t system) { mSystem = system; }
    TScene* GetGazeScene() const;

    // The coordinate frame of a system (1 horizon, 4 J2000, 5 of date, 3 ecliptic, 2 galactic).
    static int32_t FrameOfSystem(uint8_t system);

private:
    uint8_t mSystem = 0;
};

// The read-out's menu: the title (1400), the five systems (1401-1405, the current one checked)
// and the go-to dialog (1406, the situation's command 4015).
class TGazePopupHelper : public TPopupHelper {
public:
    TGazePopupHelper(bool dropDown, TScene* scene, TGazeDirectionDisplay* display);
    void BuildMenu(LMenu* menu) override;
    // True for 1401-1406; the read-out's text is rebuilt after every command.
    bool HandleChoice(int32_t command) override;

private:
    TGazeDirectionDisplay* mDisplay; // not owned
    TScene* mScene;                  // not owned
};
