#pragma once
// The layer menus as the options see them: a narrow menu-bar interface that the windows and
// menus code implements, and the program-wide menu ids that the edition's menu set-up fills in
// (32767, which no menu has, until then).

#include <cstdint>

class LStr255;

class LayerMenu
{
public:
    virtual ~LayerMenu() = default;
    virtual int32_t CountItems() const = 0;
    // After the item at afterIndex (0 puts it first, past the end appends); "-(" is a separator.
    virtual void InsertItem(const LStr255& text, int32_t command, int32_t afterIndex) = 0;
    virtual void AppendItem(const LStr255& text, int32_t command) = 0;
    // 1-based, 0 when no item carries the command.
    virtual int32_t IndexOfCommand(int32_t command) const = 0;
    virtual void GetItemText(int32_t index, LStr255& outText) const = 0;
};

class LayerMenuBar
{
public:
    virtual ~LayerMenuBar() = default;
    // Null when the bar has no menu of that id.
    virtual LayerMenu* FindMenu(int16_t menuID) = 0;
};

// The program's menu bar (null while there is none).
void SetLayerMenuBar(LayerMenuBar* menuBar);
LayerMenuBar* GetLayerMenuBar();

constexpr int16_t kNoMenuID = 32767;
extern int16_t gViewSolarSystemMenuID;
extern int16_t gViewStarsMenuID;
extern int16_t gViewDeepSpaceMenuID;
extern int16_t gViewConstellationsMenuID;
extern int16_t gViewOtherMenuID;
extern int16_t gOptionsSolarSystemMenuID;
extern int16_t gOptionsStarsMenuID;
extern int16_t gOptionsDeepSpaceMenuID;
extern int16_t gOptionsOtherMenuID;
extern int16_t gLabelsMenuID;
extern int16_t gOptionsFileMenuID;
