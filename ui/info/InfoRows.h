#pragma once
// The rows of the info browser: group rows that fold and remember their state by title
// (TInfoGroup; the object's own group TMainGroup), one-line label and value rows that redraw only
// when their text changed (TSingleLineAtomItem), the object's name row (TObjectPopupItem), the
// button rows (TInfoButtonItem) and the wrapped description (TDescriptionItem). Every row is owned
// by the browser; a row never outlives its atom, which the browser's atom list owns.

#include "ui/databrowser/TDataBrowserItem.h"

#include <cstdint>
#include <string>

class TInfoAtom;
class TInfoBrowser;
class TSelection;

// The browser's two columns: the labels (the outline column) and the values.
constexpr uint32_t kInfoTitleColumn = 0x5469746C; // 'Titl'
constexpr uint32_t kInfoValueColumn = 0x44657363; // 'Desc'

constexpr int16_t kGroupRowHeight = 22;
constexpr int16_t kSpacerRowHeight = 10;
constexpr int16_t kSingleLineRowHeight = 15;
constexpr int16_t kButtonRowHeight = 20;

class TInfoGroup : public TDataBrowserItem
{
public:
    TInfoGroup(const LString& title, int32_t group);
    bool IsContainer() const override { return true; }
    // Only the title: it runs on over the value column.
    bool HasCell(uint32_t columnId) const override { return columnId == kInfoTitleColumn; }
    int16_t GetRowHeight(const TRect16&) const override { return kGroupRowHeight; }
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    bool DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow) override;
    // Remembers the open state under the group's key; restores it when the row is added.
    void Notify(int32_t code) override;
    bool AcceptsHover() const override { return false; }

    int32_t GetGroup() const { return mGroup; }
    const LStr255& GetTitle() const { return mTitle; }
    // The key of the open state: list 10167 item 48 and the title, cut at 255 bytes. Two groups of
    // one title share it.
    std::string GetStateKey() const;
    // The remembered open state of a key (open when none is remembered); for tests.
    static bool IsRememberedOpen(const std::string& key);
    static void ForgetStates();

protected:
    virtual int16_t TitleOffset() const { return 0; }

private:
    LStr255 mTitle;
    int32_t mGroup;
};

// The group of the object itself: its title holds the object's name in place of "@1".
class TMainGroup : public TInfoGroup
{
public:
    TMainGroup(const LString& titleTemplate, TSelection* object);
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;

protected:
    int16_t TitleOffset() const override { return 1; }

private:
    LStr255 mShownTitle;
};

class TSingleLineAtomItem : public TDataBrowserItem
{
public:
    explicit TSingleLineAtomItem(TInfoAtom* atom);
    int16_t GetRowHeight(const TRect16&) const override { return kSingleLineRowHeight; }
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    // True only when the value's formatted text differs from the one drawn last; a row whose atom
    // holds a fixed text never changes.
    bool CellChanged(uint32_t columnId) const override;
    bool AcceptsHover() const override { return false; }
    TInfoAtom* GetAtom() const { return mAtom; }

protected:
    TInfoAtom* mAtom; // owned by the browser's atom list
    mutable LStr255 mText;
};

// The object's name row (id 200): the shown object's name; a click opens the object's menu.
class TObjectPopupItem : public TSingleLineAtomItem
{
public:
    TObjectPopupItem(TInfoAtom* atom, TSelection* object);
    int16_t GetRowHeight(const TRect16&) const override { return kButtonRowHeight; }
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    bool CellChanged(uint32_t) const override { return false; }

private:
    TSelection* mObject; // the panel's copy; not owned
};

// A row with a push button in the value column (logs, web information, export, rise, transit and
// set). A press runs the row's action only when the button is released inside it.
class TInfoButtonItem : public TSingleLineAtomItem
{
public:
    enum class Kind { ShowLogs, WebInfo, Export, RiseSetTransit };
    TInfoButtonItem(TInfoAtom* atom, Kind kind, TInfoBrowser* browser, int32_t command = 0);
    int16_t GetRowHeight(const TRect16&) const override { return kButtonRowHeight; }
    void DrawCell(uint32_t columnId, bool active, const TRect16& rect) override;
    int32_t ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point, int16_t modifiers) override;
    // Whether the row shows a button now (a rise row whose object only sets shows its text alone).
    bool HasButton() const;
    // What a release inside the button runs.
    void Press();
    Kind GetKind() const { return mKind; }

private:
    Kind mKind;
    TInfoBrowser* mInfoBrowser; // not owned
    int32_t mCommand;
};

// The description text, wrapped to the value column's width; its height is measured.
class TDescriptionItem : public TDataBrowserItem
{
public:
    // The text is the selection's narrow copy (not owned; it lives as long as the selection).
    TDescriptionItem(const char* text, int32_t length);
    int16_t GetRowHeight(const TRect16& frame) const override;
    bool HasCell(uint32_t columnId) const override { return columnId == kInfoTitleColumn; }
    int32_t GetCellText(uint32_t, LStr255&, int16_t&, int16_t&, TRect16&, int16_t&) override
    {
        return kPropertyNotSupported;
    }
    void DrawCell(uint32_t columnId, bool active, const TRect16& rect) override;
    bool AcceptsHover() const override { return false; }
    // The lines of the text broken at the width (pixels) in the browser's font; for tests.
    static int32_t MeasureWidth(int32_t browserWidth) { return browserWidth < 214 ? 200 : browserWidth - 14; }

private:
    const char* mText;
    int32_t mLength;
};
