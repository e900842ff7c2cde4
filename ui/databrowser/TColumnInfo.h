#pragma once
// One column of a data browser: its id, header title, columns-menu text, width and width limits,
// flags (sortable, click-to-edit, check box, spill into empty cells, may hide, shown),
// justification and position among the browser's columns. The browser owns its columns; each
// reads its saved width and shown state when it is attached and stores them when they change.

#include "foundation/strings/LString.h"
#include "platform/powerplant/LComparator.h"

#include <cstdint>

class TDataBrowser;
struct FrameworkEvent;

// Items of string list 10202: the words of the column settings keys and the sorting message.
constexpr int16_t kBrowserStrings = 10202;
constexpr int16_t kSortingMessageItem = 1;
constexpr int16_t kShownWordItem = 2;
constexpr int16_t kWidthWordItem = 3;
constexpr int16_t kPositionWordItem = 4;

class TColumnInfo {
public:
    TColumnInfo(uint32_t id, const LString& title, const LString& menuText, int16_t minWidth,
                int16_t maxWidth, int16_t width, bool sortable, int16_t justification,
                bool checkBoxColumn, bool spillsIntoEmptyCells, bool shown);

    // Records the browser and reads the saved shown state, and the saved width once the browser
    // has its header. A saved width outside the column's limits reads as absent.
    void AttachToBrowser(TDataBrowser* browser);
    // The new width includes the outline indentation of an outline column.
    void SetWidth(int16_t effectiveWidth);
    int16_t GetEffectiveWidth() const;
    bool IsFirstShownColumn() const;
    void SetShown(bool shown);
    // Runs a drag of this column's header until the button is released.
    void TrackMove(const FrameworkEvent& event);

    // The key of one of this column's settings: "<settings name>_<id>_<word>", cut at 255.
    void MakeSettingsKey(int16_t wordItem, LStr255& outKey) const;

    uint32_t mID;
    bool mSpillsIntoEmptyCells = false;
    bool mUserMayHide = true;
    LStr255 mTitle;
    LStr255 mMenuText;
    int16_t mMinWidth;
    int16_t mMaxWidth;
    bool mSortable;
    bool mClickToEdit = false;
    int16_t mJustification;
    bool mCheckBoxColumn;
    double mPosition = 0.0;
    bool mShown;
    TDataBrowser* mBrowser = nullptr; // not owned
    int16_t mWidth;
};

// Orders column descriptions by ascending position. Equal positions answer 1 in both orders:
// the array's sort is bounded whatever a comparator answers.
class TColumnComparator : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1,
                    uint32_t size2) const override;
    // The one instance every browser's column list shares; never deleted.
    static TColumnComparator* GetComparator();
};
