#pragma once
// What the data browser tests share: a real window of the layer with a browser made from its
// record, rows of text in named columns that log their messages, a case-blind comparator on the
// sort column, and a column settings list of the test's own.

#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/windows/tests/WindowTestSupport.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/valuelist/TValueList.h"
#include "ui/databrowser/DataBrowserServices.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/databrowser/TDataBrowserItemComparator.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace browsertest {

constexpr uint32_t kName = FourCC("Name");
constexpr uint32_t kSize = FourCC("Size");
constexpr uint32_t kKind = FourCC("Kind");
constexpr uint32_t kDone = FourCC("Done");

// Messages heard by every row of a test, in order: "<row> <code>".
inline std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

class TextRow : public TDataBrowserItem {
public:
    TextRow(std::string name, bool container = false, bool owned = true)
        : TDataBrowserItem(owned), name(std::move(name)), container(container)
    {
        ++sAlive;
    }
    ~TextRow() override { --sAlive; }
    bool IsContainer() const override { return container; }
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t&, int16_t&, TRect16&, int16_t&) override
    {
        if (columnId == kName)
            outText = LStr255(name.c_str());
        else if (auto it = cells.find(columnId); it != cells.end())
            outText = LStr255(it->second.c_str());
        else
            return kPropertyNotSupported;
        return 0;
    }
    int32_t SetCellText(uint32_t columnId, const LString& text) override
    {
        edits.push_back(text.ToStdString());
        if (columnId == kName)
            name = text.ToStdString();
        return 0;
    }
    bool GetCellCheck(uint32_t) const override { return checked; }
    void SetCellCheck(uint32_t, bool state) override { checked = state; }
    void Notify(int32_t code) override
    {
        Heard().push_back(name + " " + std::to_string(code));
        TDataBrowserItem::Notify(code); // may delete this row
    }
    bool CellChanged(uint32_t columnId) const override { return changed.count(columnId) != 0; }

    std::string name;
    bool container;
    bool checked = false;
    std::map<uint32_t, std::string> cells;
    std::vector<std::string> edits;
    std::map<uint32_t, bool> changed;
    static inline int sAlive = 0;
};

// Orders rows by the text of the sort column, ignoring case; keys are LStr255 texts.
class TextComparator : public TDataBrowserItemComparator {
public:
    static LStr255 Text(const TDataBrowserItem* item, uint32_t column)
    {
        LStr255 text;
        int16_t font = 3, truncation = 0, justification = 0;
        TRect16 rect{};
        const_cast<TDataBrowserItem*>(item)->GetCellText(column, text, font, truncation, rect, justification);
        text.MakeUpper();
        return text;
    }
    uint32_t Column() const { return mBrowser != nullptr && mBrowser->GetSortColumn() != 0 ? mBrowser->GetSortColumn() : kName; }
    int32_t Sign(int32_t order) const { return mBrowser != nullptr && mBrowser->IsSortDescending() ? -order : order; }
    int32_t Compare(const void* a, const void* b, uint32_t, uint32_t) const override
    {
        const LStr255 x = Text(*static_cast<TDataBrowserItem* const*>(a), Column());
        const LStr255 y = Text(*static_cast<TDataBrowserItem* const*>(b), Column());
        return Sign(LString::CompareBytes(x.Chars(), y.Chars(), x.Length(), y.Length()));
    }
    int32_t CompareToKey(const void* item, uint32_t, const void* key) const override
    {
        const LStr255 x = Text(*static_cast<TDataBrowserItem* const*>(item), Column());
        LStr255 y = *static_cast<const LStr255*>(key);
        y.MakeUpper();
        return Sign(LString::CompareBytes(x.Chars(), y.Chars(), x.Length(), y.Length()));
    }
};

inline std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ",") + part;
    return text;
}

// A browser's record: the view record and the settings name.
inline std::vector<uint8_t> BrowserRecord(int16_t width, int16_t height, const char* name,
                                          bool withName = true)
{
    panetest::StreamWriter w;
    w.PaneRecord(FourCC("DatB"), width, height, 0, 0, 0).ViewRecord(width, height);
    if (withName) {
        const std::string text(name);
        w.Put8(uint8_t(text.size()));
        for (char c : text)
            w.Put8(uint8_t(c));
    }
    return w.bytes();
}

inline TColumnInfo* Column(uint32_t id, int16_t width, bool sortable = true, int16_t minWidth = 20,
                           int16_t maxWidth = 400)
{
    LStr255 title;
    title.AssignFourCharCode(id);
    return new TColumnInfo(id, title, title, minWidth, maxWidth, width, sortable, 0, false, false, true);
}

// The column settings list the browsers see while a test runs.
inline std::unique_ptr<TValueList>& Settings()
{
    static std::unique_ptr<TValueList> settings;
    return settings;
}

class BrowserFixture : public windowtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Heard().clear();
        Settings() = std::make_unique<TValueList>();
        SetColumnSettingsProvider([] { return Settings().get(); });
        window = new LWindow(windowtest::kDocument, kWindowRegularLayer | kWindowEnabled | kWindowCloseBox,
                             application);
        window->Show();
    }
    void TearDown() override
    {
        SetColumnSettingsProvider(nullptr);
        Settings().reset();
        LPane::ResetClickState();
        WindowFixture::TearDown();
    }
    // A browser of the window at (left, top), made from its record.
    TDataBrowser* MakeBrowser(int16_t width, int16_t height, const char* name = "Test",
                              int32_t left = 0, int32_t top = 0, LView* in = nullptr)
    {
        std::vector<uint8_t> bytes = BrowserRecord(width, height, name);
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        auto* made = new TDataBrowser(&stream);
        LView* super = in != nullptr ? in : window;
        made->PutInside(super);
        made->MoveToInSuperImage(left, top, false);
        made->CompleteCreation();
        return made;
    }
    TDataBrowser* MakeListBrowser(int16_t width, int16_t height, const char* name = "Test")
    {
        browser = MakeBrowser(width, height, name);
        browser->AddColumn(Column(kName, 100), false);
        browser->AddColumn(Column(kSize, 50), false);
        return browser;
    }
    TextRow* Add(const std::string& name, TDataBrowserItem* parent = nullptr, bool container = false)
    {
        auto* row = new TextRow(name, container);
        browser->AddRow(row, parent);
        return row;
    }
    std::vector<std::string> TopNames() const
    {
        std::vector<std::string> names;
        for (ArrayIndexT i = 1; i <= browser->GetRows().GetCount(); ++i)
            names.push_back(static_cast<TextRow*>(browser->GetRows()[i])->name);
        return names;
    }
    // A press and release at a local point of the browser.
    void ClickBrowser(int16_t h, int16_t v, uint16_t modifiers = 0, bool secondOfDouble = false)
    {
        if (!secondOfDouble)
            clickTime += 100000; // far from the last click: a single click
        MouseDownRecord record;
        record.event.time = clickTime;
        record.localPoint = TPoint16{v, h};
        record.portPoint = record.localPoint;
        browser->LocalToPortPoint(record.portPoint);
        record.event.kind = kEventMouseDown;
        record.event.modifiers = modifiers;
        win32::SetKeyDown(VK_LBUTTON, false); // released at once: no drag
        browser->CountClicks(record);
        browser->ClickSelf(record);
    }
    bool Key(uint8_t code, uint16_t modifiers = 0)
    {
        FrameworkEvent event;
        event.kind = kEventKeyDown;
        event.message = code;
        event.modifiers = modifiers;
        return browser->HandleKeyPress(event);
    }
    std::string Selected() const
    {
        auto* row = static_cast<TextRow*>(browser->GetSelectedRow());
        return row != nullptr ? row->name : "";
    }

    LWindow* window = nullptr;
    TDataBrowser* browser = nullptr;
    int32_t clickTime = 0;
};

} // namespace browsertest
