// Movie recording of the sky view: command 8010 with the save dialog's answer, one movie frame for
// each full redraw and none while paused, the controls under the rectangle, and a finish that
// writes the movie over the chosen file only when it has frames.

#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "framework/panes/LControl.h"
#include "platform/quicktime/movies/Movies.h"
#include "platform/win32/WinDialogs.h"
#include "skyview/scene/SceneCommandServices.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace nav_test;

namespace {

std::string gChosenPath;
int gDialogs = 0;

bool AnswerSave(const win32::FileDialogRequest& request, std::string& outPath, DWORD& outIndex)
{
    ++gDialogs;
    if (request.kind != win32::FileDialogRequest::Kind::save || gChosenPath.empty())
        return false;
    outPath = gChosenPath;
    outIndex = 0;
    return true;
}

std::string RunCommand(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

class SceneRecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallMovieRecording();
        win32::SetFileDialogHook(&AnswerSave);
        gDialogs = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("nocturo-recording-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        gChosenPath = (folder / "Sky.mov").string();
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 240, 180);
        GetSceneCommandServices().preferences.movieWidth = 160;
        GetSceneCommandServices().preferences.movieHeight = 120;
    }
    void TearDown() override
    {
        sky.reset();
        win32::SetFileDialogHook(nullptr);
        GetSceneCommandServices() = SceneCommandServices();
        std::filesystem::remove_all(folder);
    }
    TScene& Scene() { return *sky->scene; }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Scene().ForceRedraw();
            Scene().DrawNow();
        }
    }
    size_t FilesInFolder() const
    {
        return size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    std::filesystem::path folder;
};

} // namespace

TEST_F(SceneRecordingTest, TwelveFullRedrawsMakeATwelveFrameMovieAtTheChosenRate)
{
    ASSERT_TRUE(Scene().DoCommand(8010, nullptr));
    ASSERT_TRUE(Scene().IsRecordingMovie());
    EXPECT_EQ(gDialogs, 1);
    // 160 x 120 centred in the 240 x 180 pane, the controls in the strip below it.
    const TRect16 rect = Scene().GetRecordingRect();
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<int>{40, 30, 200, 150}));
    TRect16 strip;
    Scene().GetMovieControlStripRect(strip);
    EXPECT_EQ((std::vector<int>{strip.left, strip.top, strip.right, strip.bottom}), (std::vector<int>{39, 150, 201, 169}));
    struct Control {
        const char* id;
        int left, width;
    } controls[] = {{"QTPa", 3, 15}, {"QTSt", 19, 15}, {"QTRe", 38, 26}};
    for (const Control& c : controls) {
        const OSType id = OSType((uint32_t(uint8_t(c.id[0])) << 24) | (uint32_t(uint8_t(c.id[1])) << 16) | (uint32_t(uint8_t(c.id[2])) << 8) | uint8_t(c.id[3]));
        LPane* button = Scene().FindPaneByID(int32_t(id));
        ASSERT_NE(button, nullptr) << c.id;
        int16_t width = 0;
        int16_t height = 0;
        button->GetFrameSize(width, height);
        EXPECT_EQ(width, c.width) << c.id;
        EXPECT_EQ(height, 15) << c.id;
        EXPECT_EQ(static_cast<LControl*>(button)->GetValue(), std::string(c.id) == "QTRe" ? 1 : 0) << c.id;
    }
    EXPECT_EQ(world.situation->GetFlowingTime()->GetFlowMode(), kFlowStopped);

    Frames(5);
    // Paused redraws add nothing; the record button goes on again.
    TMessage pause(MessageT(FourCC("QTPa")), 1);
    Scene().ListenToMessage(pause);
    Frames(3);
    // The overlay frames the recorded rectangle in dark grey; it is not part of the movie.
    std::unique_ptr<TCapturedImage> shown = Scene().CaptureOffscreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Pixel(rect.left - 1, rect.top + 20) & 0xFFFFFF, 0x333333u);
    EXPECT_EQ(shown->Pixel(rect.right, rect.top + 20) & 0xFFFFFF, 0x333333u);
    EXPECT_EQ(RecordingCaption(5, 0), "Recording: 5 frames, 0 s");
    TMessage record(MessageT(FourCC("QTRe")), 1);
    Scene().ListenToMessage(record);
    Frames(7);
    TMessage stop(MessageT(FourCC("QTSt")), 1);
    Scene().ListenToMessage(stop);
    EXPECT_FALSE(Scene().IsRecordingMovie());
    EXPECT_EQ(Scene().FindPaneByID(int32_t(FourCC("QTSt"))), nullptr);
    EXPECT_EQ(FilesInFolder(), 1u); // the movie alone: no temporary or data file stays

    const std::string probe = RunCommand("ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                  "stream=codec_name,width,height,nb_read_frames,time_base,duration -of default=nw=1 '" +
                                  gChosenPath + "' 2>&1");
    EXPECT_NE(probe.find("codec_name=mjpeg"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=160"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=120"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=12"), std::string::npos) << probe;
    // 30 frames a second: a time scale of 3000 and 100 units a frame.
    EXPECT_NE(probe.find("time_base=1/3000"), std::string::npos) << probe;
    EXPECT_NE(probe.find("duration=0.400000"), std::string::npos) << probe;
}

TEST_F(SceneRecordingTest, ARecordingWithoutFramesLeavesTheUsersFileAsItWas)
{
    {
        std::ofstream existing(gChosenPath);
        existing << "an older movie";
    }
    ASSERT_TRUE(Scene().StartMovieRecording(TRect16{10, 10, 60, 90}, nullptr, false));
    EXPECT_FALSE(Scene().StartMovieRecording(TRect16{10, 10, 60, 90}, nullptr, false)); // one at a time
    Scene().FinishMovieRecording(true);
    EXPECT_EQ(FilesInFolder(), 1u);
    std::ifstream kept(gChosenPath);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "an older movie");
    // The scene records again, and a finish without a recording does nothing.
    Scene().FinishMovieRecording(true);
    ASSERT_TRUE(Scene().StartMovieRecording(TRect16{10, 10, 60, 90}, nullptr, false));
    Frames(2);
    Scene().FinishMovieRecording(true);
    EXPECT_GT(std::filesystem::file_size(gChosenPath), 100u);
}

TEST_F(SceneRecordingTest, TheRectangleIsClampedByThePaneAndNothingStartsBelowOnePixel)
{
    GetSceneCommandServices().preferences.movieWidth = 10;
    Scene().DoCommand(8010, nullptr);
    EXPECT_EQ(Scene().GetRecordingRect().right - Scene().GetRecordingRect().left, 32);
    Scene().FinishMovieRecording(false);
    sky = std::make_unique<StNavigationWindow>(world.situation.get(), 40, 100);
    Scene().DoCommand(8010, nullptr);
    EXPECT_EQ(Scene().GetRecordingRect().right - Scene().GetRecordingRect().left, 23);
    Scene().FinishMovieRecording(false);
    // A pane 17 pixels wide leaves no room: nothing starts.
    sky = std::make_unique<StNavigationWindow>(world.situation.get(), 17, 100);
    const int dialogs = gDialogs;
    Scene().DoCommand(8010, nullptr);
    EXPECT_FALSE(Scene().IsRecordingMovie());
    EXPECT_EQ(gDialogs, dialogs);
    // A cancelled dialog starts nothing either.
    gChosenPath.clear();
    EXPECT_FALSE(Scene().StartMovieRecording(TRect16{0, 0, 10, 10}, nullptr, false));
    EXPECT_FALSE(Scene().IsRecordingMovie());
}
