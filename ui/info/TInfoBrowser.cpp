// The info panel's browser: its rows from the info atoms.

#include "ui/info/TInfoBrowser.h"

#include "astro/location/TInfoAtom.h"
#include "foundation/strings/LString.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionAtom.h"
#include "ui/browser/TSpacerItem.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/info/InfoRows.h"

namespace {

constexpr int16_t kGroupTitles = 10080;

struct GroupPlace {
    int32_t group;
    int16_t titleItem;
};
// The object's groups after its main group (0, title 2), and the general view's, in their order.
constexpr GroupPlace kObjectGroups[] = {{2, 3}, {1, 1}, {5, 7}, {3, 5}, {4, 6}, {6, 4}};
constexpr GroupPlace kGeneralGroups[] = {{7, 11}, {8, 9}, {9, 10}};

} // namespace

TInfoBrowser::TInfoBrowser(LStream* stream) : TDataBrowser(stream)
{
    mKeyboardNavigation = false;
    mTypeAheadOn = false;
    mPerRowHeights = true;
    mKeepColumnSettings = false;
    mOutlineWidens = false;
    mColumnsMayMove = false;
}

LRegisteredObject* TInfoBrowser::CreateFromStream(LStream* stream)
{
    return new TInfoBrowser(stream);
}

TInfoBrowser::~TInfoBrowser()
{
    ClearAtoms();
}

void TInfoBrowser::ClearAtoms()
{
    RemoveAllRows();
    if (mAtoms) {
        DeleteInfoAtoms(*mAtoms);
        mAtoms.reset();
    }
    mShownSelection = nullptr;
}

TDataBrowserItem* TInfoBrowser::MakeRow(TInfoAtom* atom)
{
    switch (atom->GetCode()) {
    case 200:
        return new TObjectPopupItem(atom, mShownSelection);
    case 203:
        return dynamic_cast<TSelectionAtom*>(atom) != nullptr
                   ? new TInfoButtonItem(atom, TInfoButtonItem::Kind::ShowLogs, this)
                   : nullptr;
    case 205:
        return new TInfoButtonItem(atom, TInfoButtonItem::Kind::WebInfo, this);
    case 210:
        return new TInfoButtonItem(atom, TInfoButtonItem::Kind::Export, this);
    case 300:
    case 305:
    case 310:
        return new TInfoButtonItem(atom, TInfoButtonItem::Kind::RiseSetTransit, this,
                                   1025 + (atom->GetCode() - 300) / 5);
    case 5020: {
        auto* description = dynamic_cast<TDescriptionAtom*>(atom);
        if (description == nullptr || description->GetSelection() == nullptr)
            return nullptr;
        const char* text = nullptr;
        int32_t length = 0;
        LayerScene* scene = GetScene();
        description->GetSelection()->GetDescriptionTextC(scene != nullptr ? scene->GetSelectionSituation() : nullptr,
                                                         text, length);
        return new TDescriptionItem(text, length);
    }
    default:
        return new TSingleLineAtomItem(atom);
    }
}

void TInfoBrowser::AddAtomGroup(const LString& title, int32_t group, TDataBrowserItem* groupRow)
{
    if (!mAtoms)
        return;
    bool lastWasSpacer = false;
    uint16_t lastHundred = 0;
    for (ArrayIndexT i = 1; i <= mAtoms->GetCount(); ++i) {
        TInfoAtom* atom = (*mAtoms)[i];
        if (atom->GetGroup() != group)
            continue;
        if (groupRow == nullptr) {
            groupRow = new TInfoGroup(title, group);
            AddRow(groupRow, nullptr);
            AddRow(new TSpacerItem(kSpacerRowHeight), groupRow);
            lastWasSpacer = true;
        }
        const auto hundred = uint16_t(uint32_t(atom->GetCode()) / 100);
        if (hundred != lastHundred) {
            if (!lastWasSpacer)
                AddRow(new TSpacerItem(kSpacerRowHeight), groupRow);
            lastWasSpacer = true;
            lastHundred = hundred;
        }
        if (TDataBrowserItem* row = MakeRow(atom)) {
            AddRow(row, groupRow);
            lastWasSpacer = false;
        }
    }
    if (groupRow != nullptr && !lastWasSpacer)
        AddRow(new TSpacerItem(kSpacerRowHeight), groupRow);
}

void TInfoBrowser::SetAtoms(std::unique_ptr<TArray<TInfoAtom*>> atoms, TSelection* object)
{
    FreezeUpdates(true);
    // The rows point into the atoms, and the atoms into the object: rows first.
    ClearAtoms();
    mShownSelection = object;
    mAtoms = std::move(atoms);
    if (object != nullptr) {
        auto* main = new TMainGroup(LStr255(kGroupTitles, 2), object);
        AddRow(main, nullptr);
        AddAtomGroup(LStr255(kGroupTitles, 2), 0, main);
        for (const GroupPlace& place : kObjectGroups)
            AddAtomGroup(LStr255(kGroupTitles, place.titleItem), place.group, nullptr);
    } else {
        for (const GroupPlace& place : kGeneralGroups)
            AddAtomGroup(LStr255(kGroupTitles, place.titleItem), place.group, nullptr);
    }
    FreezeUpdates(false);
    Refresh();
}

void TInfoBrowser::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    LView::ResizeBy(dw, dh, refresh);
    if (dw != 0)
        SplitColumns();
}

void TInfoBrowser::SplitColumns()
{
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    const auto first = int16_t(width / 2);
    if (TColumnInfo* titles = FindColumn(kInfoTitleColumn))
        titles->SetWidth(first);
    if (TColumnInfo* values = FindColumn(kInfoValueColumn))
        values->SetWidth(int16_t(width - first));
}
