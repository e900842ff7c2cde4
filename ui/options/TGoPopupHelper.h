#pragma once
// The Go popup of an options group row: the saved views and option sets kept for the group in
// its sub-folder of the saved-views folder ("<order>_<group name>"), under a disabled title,
// ordered by the order numbers their names begin with; a name "-" is a separator. Commands count
// from 10000 in the order the folder listed the files. Choosing a saved view reads it into the
// document of the row's situation as one undoable step; an option set is applied to the
// situation as one. The folder listing and the opening belong to the saved-views code, which
// installs them (without them the popup is empty and opens nothing).

#include "foundation/strings/LString.h"
#include "framework/menus/TPopupHelper.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class LayerSituation;
class TGroupItem;

// One listed file: its name as shown (order prefix and remark cut, translated), the order number
// its name began with (2147483647 without one), the file and its type ('xDOC' or 'xOPT').
struct SGoPopupEntry {
    LStr255 name;
    int32_t order = 2147483647;
    FSSpec file{};
    OSType fileType = 0;
};

struct GoPopupServices {
    // The files of the saved-views folder's sub-folder of that name, in the folder's order, one
    // level deep; false when the folder or the sub-folder is missing.
    std::function<bool(const LString& subfolderName, std::vector<SGoPopupEntry>& outEntries)> listFolder;
    // Opens the file for the situation; false when it was not opened (the reader has shown why).
    std::function<bool(const SGoPopupEntry& entry, LayerSituation* situation)> open;
};
GoPopupServices& GetGoPopupServices();

class TGoPopupHelper : public TPopupHelper
{
public:
    static constexpr int32_t kFirstCommand = 10000;
    static constexpr int32_t kTitleCommand = 878;

    TGoPopupHelper(bool alignment, const LString& title, LayerSituation* situation, const TGroupItem& row);

    void BuildMenu(LMenu* menu) override;
    bool HandleChoice(int32_t command) override;

    // "<order>_<title>", cut at 255 bytes.
    static LStr255 MakeSubfolderName(int32_t order, const LString& title);

    // What the menu lists, filled by BuildMenu: the title line, then "-" for a separator or the
    // entry's command and name, in menu order.
    struct SLine {
        LStr255 text;
        int32_t command = 0;
    };
    const std::vector<SLine>& GetLines() const { return mLines; }
    const std::vector<SGoPopupEntry>& GetEntries() const { return mEntries; }
    // Lists the files and puts the lines in order (BuildMenu does it, then fills the menu).
    void MakeLines();

private:
    std::vector<SGoPopupEntry> mEntries; // by command, from kFirstCommand
    std::vector<SLine> mLines;
    LStr255 mTitle;
    LayerSituation* mSituation; // not owned
    int32_t mGroupOrder;
};
