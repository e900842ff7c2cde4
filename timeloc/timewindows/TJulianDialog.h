#pragma once
// The Julian-date dialog ('JulD', view 3074): the time of one sky view as a Julian date (UT) in a
// number field. OK posts the typed date as one undoable time change; Cancel posts nothing. Both
// remember where the dialog stood, and the next one opens there (the placement travels with the
// preferences).

#include "framework/dialogs/LDialogBox.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "prefs/WindowPlacement.h"

class TFloatField;
class TScene;
class TSituation;

// Where the last Julian-date dialog stood (top -999: never placed): the record the program
// keeps with its preferences once it has installed it, else one of the dialog's own.
extern WindowPlacement gJulianDialogPlacement;
WindowPlacement& JulianDialogPlacement();
void SetJulianDialogPlacementStore(WindowPlacement* store);

class TJulianDialog : public LDialogBox, public TSceneAssociationMixin
{
public:
    static constexpr OSType kClassID = FourCC("JulD");
    static constexpr int16_t kViewID = 3074;

    explicit TJulianDialog(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TJulianDialog() override;

    // A new dialog for the sky view, opened in the remembered place; null (nothing left behind)
    // when the resource makes no Julian-date dialog or there is no sky view.
    static TJulianDialog* Open(TScene* scene);

    void ReceiveMessage(TMessage& message) override;
    void SetScene(LayerScene* scene) override;

    TFloatField* GetJulianField() const { return mJulianField; }
    TSituation* GetSituation() const { return mSituation; }

private:
    void RememberPlaceAndClose();

    TSituation* mSituation = nullptr;   // not owned
    TFloatField* mJulianField = nullptr; // not owned: a sub-pane
};
