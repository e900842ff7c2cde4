// The native button bar: the control made once from the program's strips in an edition with the
// advanced features (and not without them, nor from strips of the wrong size), the buttons'
// states from the application's refresh, and the tool tips' texts.
#include "ui/buttonbar/LButtonBar.h"

#include "foundation/streams/LDataStream.h"
#include "framework/draw/ProgramImages.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/product/TProduct.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/quicktime/draw/QDImport.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class Edition : public TProduct {
public:
    explicit Edition(bool advanced) : TProduct(false), mAdvanced(advanced) {}
    int16_t GetStringListID() const override { return 10000; }
    bool GetDocumentWindowIDs(int16_t& a, int16_t& b) const override
    {
        a = b = 2980;
        return false;
    }
    char GetEditionLetter() const override { return 'f'; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 3000000.0; }
    bool HasAdvancedFeatures() const override { return mAdvanced; }

private:
    bool mAdvanced;
};

// A 16 x 16 PNG served as every bitmap: no strip of 47 images.
std::vector<uint8_t>& SmallPng()
{
    static std::vector<uint8_t> bytes = [] {
        const std::string path = (std::filesystem::temp_directory_path() / "nc-small-strip.png").string();
        std::vector<uint32_t> pixels(16 * 16, 0xFFC0C0C0u);
        WriteImageFile(path.c_str(), pixels.data(), 16, 16, 16 * 4);
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

bool ServeSmallStrip(const char*, int, const void*& outBytes, size_t& outCount)
{
    outBytes = SmallPng().data();
    outCount = SmallPng().size();
    return true;
}

class ButtonBarTest : public windowtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        panetest::UseProgramResources();
        ProgramImageModule(); // its first call installs the provider: a test's own replaces it
        InstallProgramImageProvider();
        window = Make(windowtest::kDocument);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        InstallProgramImageProvider();
        WindowFixture::TearDown();
    }
    LButtonBar* MakeBar()
    {
        panetest::StreamWriter w;
        w.PaneRecord(FourCC("ButB"), 400, 28).ViewRecord(400, 28);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        LView* before = LView::GetDefaultView();
        LView::SetDefaultView(window);
        auto* bar = new LButtonBar(&stream);
        LView::SetDefaultView(before);
        bar->CreateNativeWindow();
        window->SetButtonBar(bar);
        window->Show();
        if (window->IsVisible())
            bar->OnSuperShown(); // a pane added to a window already shown
        window->Activate();
        return bar;
    }
    LWindow* window = nullptr;
};

TEST_F(ButtonBarTest, TheControlIsMadeOnceFromTheStripsOfAnAdvancedEdition)
{
    Edition edition(true);
    LButtonBar* bar = MakeBar();
    HWND control = bar->GetOwnHWND();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(SendMessageA(control, TB_BUTTONCOUNT, 0, 0), 37);
    EXPECT_EQ(GetParent(control), window->GetOwnHWND());
    bar->CreateNativeWindow();
    EXPECT_EQ(bar->GetOwnHWND(), control) << "a second call makes no second control";

    const auto& buttons = LButtonBar::DefaultButtons();
    EXPECT_EQ(buttons[17].idCommand, 6124);
    EXPECT_EQ(buttons[17].iBitmap, 46) << "Zenith uses the 47th image";
    // The application's refresh after events reaches the control.
    EXPECT_EQ(FrontWindowButtonBar(), bar);
    bar->EnableButton(6124, false);
    bar->CheckButton(5001, true);
    EXPECT_FALSE(SendMessageA(control, TB_ISBUTTONENABLED, 6124, 0));
    EXPECT_TRUE(SendMessageA(control, TB_ISBUTTONCHECKED, 5001, 0));
    EXPECT_EQ(bar->GetButtonCommand(2), 0) << "a separator";
    EXPECT_EQ(bar->GetButtonCommand(40), 0);
}

TEST_F(ButtonBarTest, NoControlWithoutTheAdvancedFeaturesOrWithAStripOfTheWrongSize)
{
    {
        Edition edition(false);
        LButtonBar* bar = MakeBar();
        EXPECT_EQ(bar->GetOwnHWND(), nullptr);
        EXPECT_EQ(FrontWindowButtonBar(), nullptr);
        bar->EnableButton(111, true); // without a control: nothing happens
    }
    Edition edition(true);
    win32::SetProgramImageProvider(&ServeSmallStrip);
    LButtonBar* bar = MakeBar();
    EXPECT_EQ(bar->GetOwnHWND(), nullptr) << "a 16 x 16 strip makes no control";
}

// The tool tip's text request for a command, answered by the bar.
NMTTDISPINFOA Ask(LButtonBar& bar, UINT_PTR command)
{
    NMTTDISPINFOA request{};
    request.hdr.code = TTN_GETDISPINFOA;
    request.hdr.idFrom = command;
    EXPECT_EQ(bar.OnToolbarNotify(nullptr, 0, &request), 0);
    return request;
}

uintptr_t ResourceId(const NMTTDISPINFOA& request) { return reinterpret_cast<uintptr_t>(request.lpszText); }

TEST_F(ButtonBarTest, TipsGiveTheUndoTextCutOrTheStringOfTheProgramsTable)
{
    Edition edition(true);
    LButtonBar* bar = MakeBar();
    ASSERT_NE(bar->GetOwnHWND(), nullptr);
    window->Deactivate();
    EXPECT_EQ(Ask(*bar, 4004).lpszText, nullptr) << "an inactive window's bar gives no text";
    window->Activate();
    const std::string longText(100, 'u');
    TMultiUndoer::sLastUndoText = LStr255(longText.c_str());
    EXPECT_EQ(std::string(Ask(*bar, 111).szText), longText.substr(0, 79));
    const NMTTDISPINFOA find = Ask(*bar, 4004);
    EXPECT_EQ(ResourceId(find), 1009u);
    EXPECT_NE(find.hinst, nullptr);
    const NMTTDISPINFOA none = Ask(*bar, 0); // the separators' command
    EXPECT_EQ(none.lpszText, nullptr);
    EXPECT_EQ(none.szText[0], '\0');

    // Through the window's procedure, as the control's tooltip asks.
    NMTTDISPINFOA viaWindow{};
    viaWindow.hdr.code = TTN_GETDISPINFOA;
    viaWindow.hdr.idFrom = 4500;
    SendMessageA(window->GetOwnHWND(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&viaWindow));
    EXPECT_EQ(ResourceId(viaWindow), 1008u);

    bar->Hide();
    EXPECT_EQ(Ask(*bar, 4500).lpszText, nullptr) << "a hidden bar gives no text";
    TMultiUndoer::sLastUndoText = LStr255();
}

} // namespace
