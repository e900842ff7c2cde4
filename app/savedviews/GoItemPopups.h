#pragma once
// The context menus of the saved-views rows: a folder row's (remove the folder, show it on the
// desktop) and a saved view's (apply it, delete it, show its folder on the desktop).

#include "framework/menus/TPopupHelper.h"
#include "platform/quicktime/Files.h"

class TGoItem;
class TGoFileItem;

constexpr int32_t cmd_GoOpenView = 1010;
constexpr int32_t cmd_GoDeleteItem = 1030;
constexpr int32_t cmd_GoShowFolder = 1031;

// Opens the folder on the desktop (the desktop opener with its argument vector, no shell), only
// when it lies inside the saved-views folder or is that folder; true when the opener started.
bool OpenGoFolderOnDesktop(const FSSpec& folder);

class TGoItemPopup : public TPopupHelper {
public:
    explicit TGoItemPopup(TGoItem& row);
    void BuildMenu(LMenu* menu) override;
    // 1030 asks the row to be deleted, 1031 shows the folder (a folder row's own, else the
    // folder row that holds the row; at the top level nothing); both count as handled.
    bool HandleChoice(int32_t command) override;

protected:
    TGoItem& mRow;
};

class TGoFileItemPopup : public TGoItemPopup {
public:
    explicit TGoFileItemPopup(TGoFileItem& row);
    void BuildMenu(LMenu* menu) override;
    // 1010 applies the saved view; the others as a folder row's.
    bool HandleChoice(int32_t command) override;

private:
    TGoFileItem& mFileRow;
};
