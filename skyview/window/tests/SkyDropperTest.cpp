// The sky window's drop areas: files from the desktop (the first usable one of a file drop), and
// objects dragged inside the program.

#include "skyview/window/tests/SkyWindowTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "foundation/files/FileTypes.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/dragdrop/TCorvaneDataObject.h"
#include "platform/win32/WinOle.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/TSkyDropper.h"

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace scene_test;
using namespace window_test;

namespace {

namespace fs = std::filesystem;

// A data object of another program offering a file list, built as the desktop builds it.
class FileListData final : public IDataObject
{
public:
    explicit FileListData(const std::vector<std::string>& paths)
    {
        size_t size = sizeof(DROPFILES) + 1;
        for (const std::string& path : paths)
            size += path.size() + 1;
        mBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        auto* bytes = static_cast<char*>(GlobalLock(mBlock));
        DROPFILES header{sizeof(DROPFILES), POINT{0, 0}, FALSE, FALSE};
        std::memcpy(bytes, &header, sizeof header);
        size_t at = sizeof header;
        for (const std::string& path : paths) {
            std::memcpy(bytes + at, path.c_str(), path.size() + 1);
            at += path.size() + 1;
        }
        GlobalUnlock(mBlock);
    }
    ~FileListData() { GlobalFree(mBlock); }
    FileListData(const FileListData&) = delete;
    FileListData& operator=(const FileListData&) = delete;

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetData(FORMATETC* format, STGMEDIUM* outMedium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        outMedium->tymed = TYMED_HGLOBAL;
        outMedium->hGlobal = OleDuplicateData(mBlock, CF_HDROP, 0);
        outMedium->pUnkForRelease = nullptr;
        ++gets;
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* format) override
    {
        return format != nullptr && format->cfFormat == offered ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, void**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(void**) override { return E_NOTIMPL; }

    UINT offered = CF_HDROP;
    int gets = 0;

private:
    HGLOBAL mBlock = nullptr;
};

std::string PathOf(const FSSpec& file)
{
    char path[1024] = {};
    FSSpecToNativePathName(&file, path, sizeof path, kFSSpecFullPath);
    return path;
}

int16_t ShiftHeld(int32_t key) { return key == 16 ? int16_t(0x8000) : 0; }

class SkyDropperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadFileTypeExtensions();
        mFolder = fs::temp_directory_path() / ("nc-drops-" + std::to_string(::getpid()));
        fs::create_directories(mFolder);
        GetSkyWindowServices().playSound = [this](int16_t id) { sounds.push_back(id); };
    }
    void TearDown() override
    {
        SetKeyStateReader(nullptr);
        GetSkyWindowServices() = SkyWindowServices();
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }
    std::string MakeFile(const std::string& name)
    {
        const fs::path path = mFolder / name;
        std::ofstream(path) << "x";
        return path.string();
    }
    // The middle of the sky view, on the screen.
    static POINT SceneMiddle(TSkyWindow& window)
    {
        int16_t width = 0;
        int16_t height = 0;
        window.GetScene()->GetFrameSize(width, height);
        TPoint16 point{int16_t(height / 2), int16_t(width / 2)};
        window.GetScene()->LocalToPortPoint(point);
        window.GetScene()->PortToGlobalPoint(point);
        return POINT{point.h, point.v};
    }

    nav_test::StNavigationWorld world;
    fs::path mFolder;
    std::vector<int16_t> sounds;
};

TEST_F(SkyDropperTest, OnlyTheFirstFileOfADropWithAPathOfThreeTo259CharactersIsTaken)
{
    const std::string first = MakeFile("first.NCF");
    const std::string second = MakeFile("second.NCF");
    FileListData both({first, second});
    FSSpec file{};
    ASSERT_TRUE(GetDroppedFile(&both, file));
    EXPECT_EQ(PathOf(file), first);

    struct Case {
        std::string path;
        const char* why;
    };
    const std::vector<Case> refused{
        {"ab", "two characters"},
        {"/" + std::string(259, 'y'), "260 characters"},
        {(mFolder / "missing.NCF").string(), "no such file"},
    };
    for (const Case& c : refused) {
        FileListData data({c.path});
        FSSpec out{};
        out.volume = 7;
        EXPECT_FALSE(GetDroppedFile(&data, out)) << c.why;
        EXPECT_EQ(out.volume, 0) << "the file reference is cleared: " << c.why;
    }
    FileListData text({first});
    text.offered = CF_TEXT;
    EXPECT_FALSE(GetDroppedFile(&text, file));
    EXPECT_EQ(text.gets, 0);
    EXPECT_FALSE(GetDroppedFile(nullptr, file));
}

TEST_F(SkyDropperTest, ADocumentDroppedFromTheDesktopReplacesTheViewUnlessShiftIsHeld)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    ASSERT_NE(sky.window->GetDropper(), nullptr);
    const POINT middle = SceneMiddle(*sky.window);
    const std::string view = MakeFile("Evening.NCF");
    const std::string options = MakeFile("Dark sky.nco");
    const std::string picture = MakeFile("photo.png");

    // The desktop's drop reaches the window through its drop target.
    ASSERT_TRUE(win32::DeliverFileDrop({view, options}, middle));
    ASSERT_EQ(sky.document.replacedBy.size(), 1u);
    EXPECT_EQ(PathOf(sky.document.replacedBy[0]), view);
    EXPECT_TRUE(sky.document.optionsFrom.empty());
    EXPECT_EQ(sounds, (std::vector<int16_t>{kDropEnterSound, kDropFileSound, kDropLeaveSound}));

    ASSERT_TRUE(win32::DeliverFileDrop({options}, middle));
    ASSERT_EQ(sky.document.optionsFrom.size(), 1u);
    EXPECT_EQ(PathOf(sky.document.optionsFrom[0]), options);

    // A picture is no file of the window's, and with Shift held a document is left alone.
    EXPECT_FALSE(win32::DeliverFileDrop({picture}, middle));
    SetKeyStateReader(&ShiftHeld);
    win32::DeliverFileDrop({view}, middle);
    SetKeyStateReader(nullptr);
    EXPECT_EQ(sky.document.replacedBy.size(), 1u);
}

TEST_F(SkyDropperTest, AnObjectDraggedInsideTheProgramIsCentredAndSelectedButNotFromElsewhere)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    TDocDropper& dropper = *sky.window->GetDropper();
    const POINT middle = SceneMiddle(*sky.window);
    const TPoint16 screen{int16_t(middle.y), int16_t(middle.x)};
    nav_test::SkyObject star("Vega", 1.0, 0.3);
    TSelection* reference = &star;

    // Format 525 offered by a data object that is not the program's own carries no object.
    FileListData foreign({});
    foreign.offered = 525;
    EXPECT_FALSE(dropper.ItemIsAcceptable(&foreign, 0));

    TCorvaneDataObject ours;
    ASSERT_TRUE(ours.SetDragData(kCentreObjectFlavour, &reference, int32_t(sizeof reference)));
    ResetDropAreaState();
    TrackDragInWindow(sky.window, &ours, screen);
    EXPECT_EQ(CurrentDropArea(), &dropper);
    EXPECT_EQ(ReceiveDropInWindow(sky.window, 0, &ours), 0);
    LeaveCurrentDropArea(&ours);
    ASSERT_NE(world.situation->GetSoleSelection(), nullptr);
    EXPECT_TRUE(world.situation->GetSoleSelection()->IsEqual(star));
}

} // namespace
