#pragma once
// The sky view's context menu: an item for the clicked object (or the constellation under the
// pointer), a submenu of the objects near the pointer by type and brightness, then the items the
// object and the plug-ins contribute, sorted and split into groups, then what the plug-ins
// append themselves. The helper carries out the chosen pick or command.

#include "framework/menus/TPopupHelper.h"
#include "layers/selection/TMenuBuilderMixin.h"
#include "math/Points.h"

#include <cstdint>
#include <vector>

class TScene;
class TSelection;
class TSelectionList;
class SelectionSituation;

// The contributed items' order: by order, then by upper-cased text (a prefix first).
int32_t CompareContextualMenuItems(const TContextualMenuItem& a, const TContextualMenuItem& b);
// The order of the objects near the pointer: by type code, then the brighter first.
int32_t CompareByTypeAndMagnitude(const TSelection& a, const TSelection& b, SelectionSituation* situation);

constexpr int32_t kFirstPickCommand = 12400;
constexpr int32_t kLastPickCommand = 12699;

class TContextPopupHelper : public TPopupHelper
{
public:
    // The scene, the selection and the list stay the caller's; the list is sorted by type and
    // brightness here.
    TContextPopupHelper(bool alignment, const TPoint16& point, TScene* scene, bool outside, TSelection* selection,
                        TSelectionList* objects);
    void BuildMenu(LMenu* menu) override;
    // Always true.
    bool HandleChoice(int32_t command) override;

    TScene* GetScene() const { return mScene; }
    TSelection* GetSelection() const { return mSelection; }
    bool IsPluginItemsOnly() const { return mPluginItemsOnly; }
    void SetPluginItemsOnly(bool on) { mPluginItemsOnly = on; }
    bool IsOutsideSkyView() const { return mOutsideSkyView; }
    const TPoint16& GetPoint() const { return mPoint; }

private:
    void FillTopPart(LMenu& menu);
    void FillObjectsSubmenu(LMenu& menu);
    void FillContributedItems(LMenu& menu);

    TScene* mScene;
    TSelection* mSelection;
    bool mPluginItemsOnly = false;
    TSelectionList* mObjects;
    TPoint16 mPoint;
    bool mOutsideSkyView;
};
