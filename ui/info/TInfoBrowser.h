#pragma once
// The info panel's browser ('DBin'): two columns, the labels ('Titl', the outline column) and the
// values ('Desc'), of the rows one info atom each makes, under group rows in a fixed order, with a
// spacer between rows of different hundreds. It owns the atom list it is handed and deletes it
// (and its rows) before it takes the next. Rows cannot be selected; each row has its own height.

#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/TArray.h"
#include "ui/databrowser/TDataBrowser.h"

#include <memory>

class TInfoAtom;
class TInfoPanel;
class TSelection;

class TInfoBrowser : public TDataBrowser, public TSceneAssociationMixin
{
public:
    static constexpr OSType kClassID = FourCC("DBin");

    explicit TInfoBrowser(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TInfoBrowser() override;

    // Takes the atoms (sorted by id) and rebuilds every row: the object's groups with an object,
    // the view's and the location's without one. The old rows go before the old atoms.
    void SetAtoms(std::unique_ptr<TArray<TInfoAtom*>> atoms, TSelection* object);
    // Removes every row, then deletes the atoms (the panel calls it before it deletes its object).
    void ClearAtoms();
    const TArray<TInfoAtom*>* GetAtoms() const { return mAtoms.get(); }
    TSelection* GetShownSelection() const { return mShownSelection; }
    TInfoPanel* GetInfoPanel() const { return mInfoPanel; }
    void SetInfoPanel(TInfoPanel* panel) { mInfoPanel = panel; }

    void SelectRow(TDataBrowserItem*) override {}
    // The two columns share the width, the labels taking the smaller half.
    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void SplitColumns();

private:
    void AddAtomGroup(const LString& title, int32_t group, TDataBrowserItem* groupRow);
    TDataBrowserItem* MakeRow(TInfoAtom* atom);

    std::unique_ptr<TArray<TInfoAtom*>> mAtoms;
    TSelection* mShownSelection = nullptr; // the panel's copy; not owned
    TInfoPanel* mInfoPanel = nullptr;       // not owned
};
