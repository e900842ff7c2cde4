// The theme attachments: the brushes a window gets from its view resource, the erasing of a
// pane before it draws, and the theme picture stretched over a pane, against a recording image.
#include "framework/windows/LWindowThemeAttachment.h"
#include "framework/windows/TPaneThemeAttachmentTexture.h"
#include "framework/windows/ThemeServices.h"

#include "foundation/streams/LDataStream.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/ButtonImage.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/quicktime/Files.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace windowtest;

namespace {

constexpr int16_t kThemedWindow = 2984;

bool sAlternate = false;
bool sOpenGL = false;
int16_t sTheme = 0;
bool sHasThemeFolder = true;
std::vector<std::string> sLog;

bool Alternate() { return sAlternate; }
bool NoThemeBackground(RGBColor&) { return false; }
void NoTextColour(int16_t) {}
bool OpenGL() { return sOpenGL; }
int16_t Theme() { return sTheme; }
// The file of a name inside theme n's folder: "theme<n>/<name>".
bool ThemeFile(const LString& name, FSSpec& out)
{
    if (!sHasThemeFolder)
        return false;
    out = FSSpec{};
    const std::string text = "theme" + std::to_string(sTheme) + "/" +
                             std::string(reinterpret_cast<const char*>(name.Chars()), name.Length());
    out.name[0] = uint8_t(text.size());
    std::memcpy(out.name + 1, text.data(), text.size());
    return true;
}
const ThemeServices kServices{&OpenGL, &Theme, &ThemeFile};

std::string NameOf(const FSSpec& file) { return std::string(reinterpret_cast<const char*>(file.name + 1), file.name[0]); }

class RecordingImage : public TButtonImage {
public:
    bool LoadByName(const LString&) override { return false; }
    bool IsValid() const override { return mLoaded; }
    TPoint16 GetOriginalSize() const override { return TPoint16{16, 16}; }
    void DrawInRect(const TRect16& r, int32_t mode, float) override
    {
        sLog.push_back("draw " + mFile + " " + std::to_string(r.top) + "," + std::to_string(r.left) + "," +
                       std::to_string(r.bottom) + "," + std::to_string(r.right) + " mode " + std::to_string(mode));
    }
    void Purge() override
    {
        sLog.push_back("purge");
        mLoaded = false;
    }
    bool Reload() override
    {
        sLog.push_back("reload");
        mLoaded = !mFile.empty() && !failLoads;
        return mLoaded;
    }
    bool LoadFileIfNeeded(const FSSpec& file) override
    {
        mFile = NameOf(file);
        sLog.push_back("load " + mFile);
        mLoaded = !failLoads;
        return mLoaded;
    }
    static inline bool failLoads = false;

private:
    bool mLoaded = false;
    std::string mFile;
};

std::unique_ptr<TButtonImage> MakeRecording() { return std::make_unique<RecordingImage>(); }

// A pane that records the erasing and drawing that reach it.
class ErasedPane : public LPane {
public:
    explicit ErasedPane(const PaneSettings& settings) : LPane(settings) {}
    void EraseWithBackground(const TRect16& r) override
    {
        sLog.push_back("erase " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
    }
    void DrawSelf() override { sLog.push_back("self"); }
    int16_t Active() const { return mActiveThemeBackground; }
};

class ThemeAttachments : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        sAlternate = false;
        sOpenGL = false;
        sTheme = 0;
        sHasThemeFolder = true;
        RecordingImage::failLoads = false;
        sLog.clear();
        SetThemeHooks(Alternate, NoThemeBackground, NoTextColour);
        SetThemeServices(&kServices);
        SetButtonImageFactory(MakeRecording);
    }
    void TearDown() override
    {
        SetButtonImageFactory(nullptr);
        SetThemeServices(nullptr);
        SetThemeHooks(nullptr, nullptr, nullptr);
        WindowFixture::TearDown();
    }
    // The brushes a window pane holds, read through a pane class that can see them.
    struct BrushReader : LPane {
        static int16_t Active(LPane* p) { return static_cast<BrushReader*>(p)->mActiveThemeBackground; }
        static int16_t Inactive(LPane* p) { return static_cast<BrushReader*>(p)->mInactiveThemeBackground; }
    };
};

} // namespace

TEST_F(ThemeAttachments, AWindowTakesItsBrushesAndLetsGoOfTheAttachment)
{
    const struct {
        const char* name;
        bool alternate, openGL;
        int16_t active, inactive;
        int attachments;
    } cases[] = {
        {"standard colours", false, false, 1, 2, 0},
        {"alternate colours drawn with OpenGL", true, true, 0, 0, 1},
        {"alternate colours without OpenGL", true, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sAlternate = c.alternate;
        sOpenGL = c.openGL;
        LWindow* w = LWindow::CreateFromResource(kThemedWindow, application);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(BrushReader::Active(w), c.active);
        EXPECT_EQ(BrushReader::Inactive(w), c.inactive);
        EXPECT_EQ(w->CountAttachments(), c.attachments);
        EXPECT_NE(w->FindPaneByID(FourCC("Pan1")), nullptr);
        delete w;
    }
}

TEST_F(ThemeAttachments, APaneIsErasedBeforeEachDrawingAndKeepsItsAttachment)
{
    LWindow* w = LWindow::CreateFromResource(2980, application);
    ASSERT_NE(w, nullptr);
    auto* pane = new ErasedPane(PaneAt(5, 40, 30, 10, 10));
    pane->PutInside(w);
    pane->OnSuperShown();
    auto* attachment = new LWindowThemeAttachment(pane, 9, 10);
    pane->AddAttachment(attachment);
    pane->CompleteCreation();
    EXPECT_TRUE(pane->HasAttachment(attachment)) << "only windows let go of it";
    EXPECT_EQ(pane->Active(), 9);
    for (int i = 0; i < 2; ++i)
        pane->Draw(nullptr);
    EXPECT_EQ(sLog, (std::vector<std::string>{"erase 40x30", "self", "erase 40x30", "self"}));
    delete w;
}

TEST_F(ThemeAttachments, TheThemePictureCoversThePaneAndFollowsTheTheme)
{
    LWindow* w = LWindow::CreateFromResource(2980, application);
    ASSERT_NE(w, nullptr);
    auto* pane = new ErasedPane(PaneAt(5, 60, 20, 0, 0));
    pane->PutInside(w);
    pane->OnSuperShown();
    auto* texture = new TPaneThemeAttachmentTexture(pane, LStr255("Toolbar.png"));
    pane->AddAttachment(texture);
    EXPECT_EQ(texture->GetLoadedThemeIndex(), 0);
    pane->Draw(nullptr);
    // Stretched over the frame in mode 0, then the pane draws itself; never the brushes.
    EXPECT_EQ(sLog, (std::vector<std::string>{"purge", "load theme0/Toolbar.png",
                                              "draw theme0/Toolbar.png 0,0,20,60 mode 0", "self"}));
    EXPECT_EQ(pane->Active(), 0);

    sLog.clear();
    sTheme = 3;
    pane->Draw(nullptr);
    EXPECT_EQ(sLog, (std::vector<std::string>{"purge", "load theme3/Toolbar.png",
                                              "draw theme3/Toolbar.png 0,0,20,60 mode 0", "self"}));
    EXPECT_EQ(texture->GetLoadedThemeIndex(), 3);

    // A picture that does not load is tried again at the next drawing; the pane still draws.
    sLog.clear();
    RecordingImage::failLoads = true;
    sTheme = 4;
    pane->Draw(nullptr);
    pane->Draw(nullptr);
    EXPECT_EQ(sLog, (std::vector<std::string>{"purge", "load theme4/Toolbar.png", "reload", "self",
                                              "reload", "self"}));
    delete w;
}

TEST_F(ThemeAttachments, AnEmptyNameOrNoThemeFolderDrawsNothing)
{
    LWindow* w = LWindow::CreateFromResource(2980, application);
    ASSERT_NE(w, nullptr);
    auto* pane = new ErasedPane(PaneAt(5, 60, 20, 0, 0));
    pane->PutInside(w);
    pane->OnSuperShown();
    pane->AddAttachment(new TPaneThemeAttachmentTexture(pane, LStr255("")));
    pane->Draw(nullptr);
    sTheme = 2;
    pane->Draw(nullptr);
    EXPECT_EQ(sLog, (std::vector<std::string>{"self", "self"}));

    sLog.clear();
    sHasThemeFolder = false;
    auto* other = new ErasedPane(PaneAt(6, 60, 20, 0, 30));
    other->PutInside(w);
    other->OnSuperShown();
    other->AddAttachment(new TPaneThemeAttachmentTexture(other, LStr255("Toolbar.png")));
    other->Draw(nullptr);
    EXPECT_EQ(sLog, (std::vector<std::string>{"purge", "reload", "self"}));
    delete w;
}

TEST_F(ThemeAttachments, TheStreamRecordIsReadWithItsOwnership)
{
    // Message, execute host off, host owns it off, brushes 7 and 8, two reserved words.
    unsigned char bytes[] = {0, 0, 0, 0, 0, 0, 0, 7, 0, 8, 0, 0, 0, 0};
    LDataStream stream(bytes, int32_t(sizeof bytes));
    auto* host = new ErasedPane(PaneAt(9, 10, 10, 0, 0));
    LAttachable::SetDefaultAttachable(host);
    auto* attachment = static_cast<LWindowThemeAttachment*>(
        CreateRegisteredObject(LWindowThemeAttachment::kClassID, kClassFamilyAttachment, &stream));
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->GetActiveBrush(), 7);
    EXPECT_EQ(attachment->GetInactiveBrush(), 8);
    EXPECT_EQ(attachment->GetMessage(), 817);
    EXPECT_FALSE(attachment->GetExecuteHost());
    EXPECT_EQ(attachment->GetHostPane(), nullptr);
    EXPECT_TRUE(host->HasAttachment(attachment));
    // Not owned by its host: it outlives it.
    delete host;
    LAttachable::SetDefaultAttachable(nullptr);
    delete attachment;
}
