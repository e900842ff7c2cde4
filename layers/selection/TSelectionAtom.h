#pragma once
// The information rows that belong to a selection: TSelectionAtom asks its selection for its
// value text each time the row is shown (the value is never stored in the row), TDescriptionAtom
// stands for the selection's description, which the info panel and the hover block show in its
// place. Neither owns its selection; both listen for its going-away message (10400) and answer
// nothing once it is gone, so a row that outlives its object never reaches a destroyed one.

#include "astro/location/TInfoAtom.h"
#include "platform/powerplant/LListener.h"

class SelectionSituation;
class TSelection;

class TSelectionAtom : public TInfoAtom, public LListener
{
public:
    // The situation is the one of the scene that shows the row (null: none); neither is owned.
    TSelectionAtom(int32_t fieldID, int32_t section, const LString& label, TSelection* selection,
                   SelectionSituation* situation);
    ~TSelectionAtom() override;
    TSelectionAtom(const TSelectionAtom&) = delete;
    TSelectionAtom& operator=(const TSelectionAtom&) = delete;

    // The selection's value text for the row's id (TSelection::GetInfoFieldValue); empty once the
    // selection is gone.
    void GetValueText(LString& outText) override;
    bool IsLive() const override { return true; }
    void ListenToMessage(TMessage& message) override;

    TSelection* GetSelection() const { return mSelection; }
    SelectionSituation* GetSituation() const { return mSituation; }
    void SetSituation(SelectionSituation* situation) { mSituation = situation; }

private:
    TSelection* mSelection;          // not owned
    SelectionSituation* mSituation; // not owned
};

class TDescriptionAtom : public TInfoAtom, public LListener
{
public:
    TDescriptionAtom(int32_t fieldID, int32_t section, TSelection* selection, const LString& label);
    ~TDescriptionAtom() override;
    TDescriptionAtom(const TDescriptionAtom&) = delete;
    TDescriptionAtom& operator=(const TDescriptionAtom&) = delete;

    // Leaves the text as it is: the consumer shows the selection's description instead.
    void GetValueText(LString&) override {}
    void ListenToMessage(TMessage& message) override;

    TSelection* GetSelection() const { return mSelection; }

private:
    TSelection* mSelection; // not owned
};
