#pragma once
// The field-of-view menu of one sky view: the view's current field, the user's equipment and
// indicators in their groups (commands 1500 on, at most 99), the fixed fields of view widest first
// (2000 + their position in the zoom levels, up to 2499) and, in the editions with the wide zoom
// presets, the limit toggle (1005). The field-of-view read-out pops it up; the print options
// dialog fills it in the compact form as the list of its field popups and asks it what each
// entry stands for. A choice zooms the view as one undoable step.
//
// Names and angles come from user files: names go into the menu as they read (a name is never a
// separator), and an entry whose angles are not positive finite numbers is disabled and stands
// for no field of view.

#include "framework/menus/TPopupHelper.h"
#include "timeloc/fov/FieldMenuServices.h"

#include <cstdint>
#include <vector>

class LString;
class TScene;

class TFieldPopupHelper : public TPopupHelper {
public:
    static constexpr int32_t kLabelCommand = 1001;
    static constexpr int32_t kCurrentFieldCommand = 1002;
    static constexpr int32_t kUnitsHeaderCommand = 1004;
    static constexpr int32_t kLimitToggleCommand = 1005;
    static constexpr int32_t kFirstIndicatorCommand = 1500;
    static constexpr int32_t kMaxIndicatorItems = 99; // 1500-1598
    static constexpr int32_t kFirstUnitCommand = 2000;
    static constexpr int32_t kLastUnitCommand = 2499;

    // The menu number is not used; the scene is not owned (null: an empty menu, no choice).
    TFieldPopupHelper(int16_t menuNumber, bool dropDown, TScene* scene);
    ~TFieldPopupHelper() override;

    // Clear: every fixed field is offered and the toggle is left out (the print dialog's lists).
    // Affects the next fill only.
    void SetLimitFieldOfView(bool limit) { mLimit = limit; }

    // Appends the items (never empties the menu first).
    void BuildMenu(LMenu* menu) override;
    // The choice: 1002 changes nothing; 1005 zooms home and flips the unlimited field; an entry
    // with a field of view zooms to it as one undoable step. False for what stands for nothing.
    bool HandleChoice(int32_t command) override;

    // The field of view (radians, across then up) an entry's command stands for; false, outputs
    // untouched, when it stands for none.
    bool GetFieldOfViewForCommand(int32_t command, double& ioWidth, double& ioHeight) const;
    // The same for the item at a menu position; false outside 1 to the item count.
    bool GetFieldOfViewAt(int16_t position, double& ioWidth, double& ioHeight);
    // The first item with exactly this text (bytes and length); -1 when none.
    int32_t FindItemByText(const LString& text);
    // The last item whose width, in degrees with one decimal, reads as the angle does; -1 when
    // none or the angle is not a finite number.
    int32_t FindItemByFieldOfView(double angle);

    // The limit the fill compares the fixed fields with (radians).
    double FieldLimit() const;

private:
    bool LookUp(int32_t command, const std::vector<SFieldIndicatorGroup>& groups, double& ioWidth,
                double& ioHeight) const;

    TScene* mScene; // not owned
    bool mLimit = true;
};
