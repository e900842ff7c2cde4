// The ambient sound: the list of usable sounds from the data folder, the options' stored forms
// and command, and the background layer's playing rule (only the current view's document plays,
// looping; a file that is not listed or does not open switches the sound off), with a recording
// medium and, where the build encoded the test tone, the real movie layer decoding an MP3.
#include "guides/background/tests/BackgroundTestSupport.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LAction.h"
#include "framework/shell/LPeriodical.h"
#include "guides/background/TAmbientAudioItem.h"
#include "guides/background/TAmbientAudioOptions.h"
#include "layers/options/OptionsPanel.h"
#include "platform/quicktime/Menus.h"
#include "platform/quicktime/Sound.h"
#include "platform/quicktime/movies/Movies.h"
#include "skyview/ClassRegistration.h"
#include "skyview/scene/SceneMedium.h"
#include "skyview/undo/TMultiUndoer.h"
#include "skyview/window/TSceneMedia.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace background_test;
using namespace scene_test;
using nc_test::TempFolder;

namespace {

std::string Name(const FSSpec& file)
{
    LStr255 name;
    GetFSSpecDisplayName(file, name, false);
    return name.ToStdString();
}

std::vector<std::string> MenuTexts()
{
    std::vector<std::string> texts;
    MenuHandle menu = GetAmbientSoundMenu();
    for (int16_t item = 1; menu != nullptr && item <= CountMenuItems(menu); ++item) {
        Str255 text;
        GetMenuItemText(menu, item, text);
        texts.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    return texts;
}

// Any file of the folder whose name does not say "broken" plays.
bool PlaysUnlessBroken(const FSSpec& file) { return Name(file).find("Broken") == std::string::npos; }

class RowCollector : public OptionsBrowser
{
public:
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void*) override { rows.push_back(std::move(row)); }
    LListener* AddOptionRow(int32_t, LayerSituation*, TOptions*, int32_t, void*) override { return nullptr; }
    std::vector<std::unique_ptr<OptionSettingRow>> rows;
};

// A medium that records what the layer asks of it; files whose name says "Unreadable" do not
// open.
class RecordingMedium : public SceneMedium
{
public:
    explicit RecordingMedium(std::vector<std::string>& log) : mLog(log) {}
    bool SetFile(const FSSpec& file, uint8_t kind) override
    {
        mLog.push_back("open " + Name(file) + " kind " + std::to_string(kind));
        return Name(file).find("Unreadable") == std::string::npos;
    }
    bool SetFileBesideDocument(const LString&) override { return false; }
    void Play(bool loop) override { mLog.push_back(loop ? "play looping" : "play once"); }
    void Stop() override { mLog.push_back("stop"); }
    void Unload() override { mLog.push_back("close"); }
    void Draw() override {}

private:
    std::vector<std::string>& mLog;
};

class RecordingOutput : public qt::SoundOutput
{
public:
    bool Open(uint32_t rate) override
    {
        std::lock_guard<std::mutex> guard(lock);
        lastRate = rate;
        ++opens;
        return true;
    }
    bool Write(const int16_t* samples, size_t count) override
    {
        std::lock_guard<std::mutex> guard(lock);
        written.insert(written.end(), samples, samples + count);
        return true;
    }
    void Close(bool) override {}
    size_t Count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return written.size();
    }
    std::mutex lock;
    uint32_t lastRate = 0;
    int opens = 0;
    std::vector<int16_t> written;
};

int64_t sNow = 0;
int64_t TestClock() { return sNow; }

// Waits for the sound channel's thread to have written at least count samples.
bool WaitForSamples(RecordingOutput& output, size_t count)
{
    for (int i = 0; i < 20000 && output.Count() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return output.Count() >= count;
}

} // namespace

class AmbientAudioTest : public ::testing::Test
{
protected:
    AmbientAudioTest()
    {
        setenv("HOME", mTree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", mTree.Path("home/.local/share").c_str(), 1);
        mTree.MakeFolder("home");
        mTree.MakeFolder("program/Data");
        RecordProgramFolderPath(mTree.Path("program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        mLocated = LocateDataFolder();
        SetAmbientSoundCheck(PlaysUnlessBroken);
    }
    ~AmbientAudioTest() override
    {
        SetAmbientSoundCheck(nullptr);
        ResetProgramFoldersForTesting();
    }

    void WriteSound(const std::string& name, const std::string& bytes = "ID3 stand-in")
    {
        mTree.Write("program/Data/Ambient Sounds/" + name, bytes);
    }
    FSSpec SoundSpec(const std::string& name) const
    {
        FSSpec spec{};
        NativePathNameToFSSpec(mTree.Path("program/Data/Ambient Sounds/" + name).c_str(), &spec, true);
        return spec;
    }
    void UseRecordingMedium()
    {
        GetSceneServices().makeMedium = [this](TScene&) -> std::unique_ptr<SceneMedium> {
            return std::make_unique<RecordingMedium>(log);
        };
    }

    StBackgroundWorld world;
    TempFolder mTree;
    bool mLocated = false;
    std::vector<std::string> log;
};

TEST_F(AmbientAudioTest, TheSoundListHoldsTheFolderMP3FilesThatPlay)
{
    ASSERT_TRUE(mLocated);
    TAmbientAudioOptions& options = world.layer->GetAmbientAudioOptions();
    RowCollector browser;
    // No folder: nothing listed, no row.
    options.AddBrowserRows(world.situation.get(), browser, 1500, nullptr);
    EXPECT_TRUE(options.HasSoundList());
    EXPECT_TRUE(options.GetSoundFiles().empty());
    EXPECT_TRUE(browser.rows.empty());

    WriteSound("Waves.MP3");
    WriteSound("Crickets.mp3");
    WriteSound("Broken.mp3");
    WriteSound("Default.mp3"); // the hidden name: listed, not offered
    WriteSound("Notes.txt");
    WriteSound(".Hidden.mp3");
    options.BuildSoundList();
    std::vector<std::string> listed;
    for (const FSSpec& file : options.GetSoundFiles())
        listed.push_back(Name(file));
    EXPECT_EQ(listed, (std::vector<std::string>{"Crickets.mp3", "Default.mp3", "Waves.MP3"}));
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"Crickets", "Waves"}));
    EXPECT_EQ(GetMenuID(GetAmbientSoundMenu()), 734);
    ASSERT_NE(options.FindListedSound(LStr255("Waves")), nullptr);
    EXPECT_EQ(options.FindListedSound(LStr255("waves")), nullptr) << "names compare byte for byte";
    options.SelectFirstSound();
    EXPECT_EQ(Name(options.mSoundFile), "Crickets.mp3");

    // Another options object's first row builds its own list; the row switches the sound.
    TAmbientAudioOptions other;
    other.AddBrowserRows(world.situation.get(), browser, 7300, nullptr);
    EXPECT_FALSE(other.HasSoundList()) << "other groups build nothing";
    other.AddBrowserRows(world.situation.get(), browser, 1500, nullptr);
    ASSERT_EQ(browser.rows.size(), 1u);
    LStr255 label;
    browser.rows[0]->GetLabel(label);
    EXPECT_EQ(label.ToStdString(), "Ambient Sound");
    EXPECT_EQ(browser.rows[0]->GetSettingsPanelID(), 1142);
    EXPECT_FALSE(browser.rows[0]->HasBrightness());
}

TEST_F(AmbientAudioTest, StoredFormsDefaultsAndCopies)
{
    TAmbientAudioOptions options;
    EXPECT_FALSE(options.IsSoundOn());
    EXPECT_EQ(options.mSoundFile.name[0], 0);
    const LStr255 onKey = options.MakeKey(10094, 15);
    const LStr255 fileKey = options.MakeKey(10094, 16);
    EXPECT_EQ(onKey.ToStdString(), "BackgroundAmbientAudio");

    // "Yes" under the sound's own key switches it on at once, whatever the base keys say.
    TValueList values(true, 2);
    values.SetBool(options.MakeKey(10091, 1), false, false);
    values.SetBool(onKey, true, false);
    values.SetFSSpec(fileKey, SoundSpec("Waves.mp3"), false);
    options.ReadValueList(values);
    EXPECT_TRUE(options.IsSoundOn());
    EXPECT_DOUBLE_EQ(options.GetEnabled().GetLevel(), 1.0);
    EXPECT_EQ(Name(options.mSoundFile), "Waves.mp3");
    TValueList written(true, 2);
    options.WriteValueList(written);
    TAmbientAudioOptions read;
    read.ReadValueList(written);
    EXPECT_TRUE(read.IsSoundOn());
    EXPECT_TRUE(EqualFSSpec(read.mSoundFile, options.mSoundFile));

    // The stream form, whole and cut short (which changes nothing).
    LHandleStream stream;
    options.WriteStream(stream, 1);
    const int32_t length = stream.GetLength();
    EXPECT_EQ(length, 4 + 34 + 18 + 4 + 4 + 1 + int32_t(options.mSoundFile.name[0]));
    for (int32_t cut : {length, length - 1, 40}) {
        SCOPED_TRACE(cut);
        TAmbientAudioOptions target;
        stream.SetMarker(4, streamFrom_Start);
        LHandleStream part;
        std::vector<char> bytes(size_t(cut - 4));
        stream.ReadBlock(bytes.data(), cut - 4);
        part.WriteBlock(bytes.data(), cut - 4);
        part.SetMarker(0, streamFrom_Start);
        if (cut == length) {
            target.ReadStream(part, 1);
            EXPECT_TRUE(target.IsSoundOn());
            EXPECT_TRUE(EqualFSSpec(target.mSoundFile, options.mSoundFile));
            EXPECT_EQ(target.GetName().ToStdString(), "Background");
        } else {
            EXPECT_ANY_THROW(target.ReadStream(part, 1));
            EXPECT_FALSE(target.IsSoundOn());
            EXPECT_EQ(target.mSoundFile.name[0], 0);
        }
    }

    // A copy takes the switch at once and the file; the defaults switch off and forget the file.
    TAmbientAudioOptions copy;
    copy.CopyFrom(world.situation.get(), options);
    EXPECT_TRUE(copy.IsSoundOn());
    EXPECT_DOUBLE_EQ(copy.GetEnabled().GetLevel(), 1.0);
    EXPECT_TRUE(EqualFSSpec(copy.mSoundFile, options.mSoundFile));
    copy.SetDefaults();
    EXPECT_FALSE(copy.IsSoundOn());
    EXPECT_EQ(copy.mSoundFile.name[0], 0);
    LStr255 extra;
    options.GetExtraName(extra);
    EXPECT_EQ(extra.ToStdString(), "Waves");
}

TEST_F(AmbientAudioTest, CommandSwitchesTheSoundAsOneUndoableStep)
{
    TSituation document(nullptr, false);
    document.SetLocation(new FixedSkyLocation(), false, false);
    auto* layer = dynamic_cast<TBackgroundLayer*>(document.FindLayerById(1000));
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(document.GetUndoer(), nullptr);
    bool enabled = false, usesMark = true;
    uint16_t mark = 1;
    LStr255 name;
    layer->FindCommandStatus(5017, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(usesMark);
    EXPECT_EQ(mark, 0);
    EXPECT_TRUE(layer->ObeyCommand(5017));
    EXPECT_TRUE(layer->GetAmbientAudioOptions().IsSoundOn());
    layer->FindCommandStatus(5017, enabled, usesMark, mark, name);
    EXPECT_EQ(mark, TOptions::kCheckMark);
    const int32_t current = document.GetUndoer()->GetCurrent();
    ASSERT_GE(current, 1);
    LStr255 redo, undo;
    document.GetUndoer()->GetActionAt(current)->GetDescription(redo, undo);
    EXPECT_EQ(undo.ToStdString(), "Undo Ambient Sound");
    document.GetUndoer()->DoUndo();
    EXPECT_FALSE(layer->GetAmbientAudioOptions().IsSoundOn());
    EXPECT_FALSE(layer->ObeyCommand(4999));
}

TEST_F(AmbientAudioTest, OnlyTheCurrentViewsDocumentPlaysAndAFileThatFailsSwitchesOff)
{
    ASSERT_TRUE(mLocated);
    WriteSound("Crickets.mp3");
    WriteSound("Waves.mp3");
    UseRecordingMedium();
    TSituation second(nullptr, true);
    second.SetLocation(new FixedSkyLocation(), false, false);
    auto* secondLayer = dynamic_cast<TBackgroundLayer*>(second.FindLayerById(1000));
    ASSERT_NE(secondLayer, nullptr);
    StSceneWindow firstView(world.situation.get(), 80, 60);
    StSceneWindow secondView(&second, 80, 60);
    TScene::SetCurrentScene(firstView.scene);
    TBackgroundLayer& first = *world.layer;

    // Both documents switch the sound on; the first view is the current one.
    first.GetAmbientAudioOptions().SetSoundImmediately(true);
    secondLayer->GetAmbientAudioOptions().SetSoundImmediately(true);
    secondLayer->GetAmbientAudioOptions().mSoundFile = SoundSpec("Waves.mp3");
    first.UpdateAmbientSound(world.situation.get());
    secondLayer->UpdateAmbientSound(&second);
    EXPECT_EQ(log, (std::vector<std::string>{"open Crickets.mp3 kind 3", "play looping", "open Waves.mp3 kind 3"}));
    EXPECT_TRUE(first.IsSoundPlaying());
    EXPECT_TRUE(secondLayer->IsSoundOpen());
    EXPECT_FALSE(secondLayer->IsSoundPlaying());

    // The second view becomes current: each layer's next turn stops one and starts the other.
    log.clear();
    TScene::SetCurrentScene(secondView.scene);
    first.UpdateAmbientSound(world.situation.get());
    secondLayer->UpdateAmbientSound(&second);
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "play looping"}));
    first.UpdateAmbientSound(world.situation.get());
    EXPECT_EQ(log.size(), 2u) << "a stopped sound is not stopped again";

    // Another file closes the sound; switched off, the file is closed.
    log.clear();
    secondLayer->CloseSoundIfFileChanges(SoundSpec("Waves.mp3"));
    EXPECT_TRUE(log.empty());
    secondLayer->CloseSoundIfFileChanges(SoundSpec("Crickets.mp3"));
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(secondLayer->IsSoundOpen());
    log.clear();
    first.GetAmbientAudioOptions().SetSoundImmediately(false);
    first.UpdateAmbientSound(world.situation.get());
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));

    // A file the folder does not list is never opened; it switches the sound off, as a listed
    // file that does not open does.
    WriteSound("Unreadable.mp3");
    mTree.Write("elsewhere.mp3", "not in the folder");
    struct Case {
        FSSpec file;
        std::vector<std::string> expected;
    };
    FSSpec elsewhere{};
    NativePathNameToFSSpec(mTree.Path("elsewhere.mp3").c_str(), &elsewhere, true);
    // A listed name in another folder (a document from another machine) plays the listed file.
    mTree.Write("other/Waves.mp3", "another machine's folder");
    FSSpec otherFolder{};
    NativePathNameToFSSpec(mTree.Path("other/Waves.mp3").c_str(), &otherFolder, true);
    TAmbientAudioOptions& options = secondLayer->GetAmbientAudioOptions();
    options.BuildSoundList(); // the folder changed
    for (const Case& c : {Case{elsewhere, {}}, Case{SoundSpec("Missing.mp3"), {}},
                          Case{SoundSpec("Unreadable.mp3"), {"open Unreadable.mp3 kind 3"}}}) {
        SCOPED_TRACE(Name(c.file));
        log.clear();
        options.mSoundFile = c.file;
        options.SetSoundImmediately(true);
        secondLayer->UpdateAmbientSound(&second);
        EXPECT_FALSE(options.IsSoundOn());
        EXPECT_FALSE(secondLayer->IsSoundOpen());
        EXPECT_EQ(log, c.expected);
    }
    log.clear();
    options.mSoundFile = otherFolder;
    options.SetSoundImmediately(true);
    secondLayer->UpdateAmbientSound(&second);
    EXPECT_TRUE(secondLayer->IsSoundOpen());
    EXPECT_EQ(log, (std::vector<std::string>{"open Waves.mp3 kind 3", "play looping"}));
    ASSERT_NE(options.FindListedSound(otherFolder), nullptr);
    EXPECT_TRUE(EqualFSSpec(*options.FindListedSound(otherFolder), SoundSpec("Waves.mp3")));
    TScene::SetCurrentScene(nullptr);
}

TEST_F(AmbientAudioTest, TheDefaultsCarryTheSoundBetweenDocumentsWithoutFades)
{
    UseRecordingMedium();
    TAmbientAudioOptions* defaults = nullptr;
    TAmbientAudioOptions* saved = nullptr;
    world.background->GetAmbientAudioOptionsPair(defaults, saved);
    ASSERT_NE(defaults, nullptr);
    ASSERT_NE(saved, nullptr);
    TOptions* extraDefault = nullptr;
    TOptions* extraSaved = nullptr;
    world.background->GetExtraOptionsPair(0, extraDefault, extraSaved);
    EXPECT_EQ(extraDefault, defaults);
    EXPECT_EQ(extraSaved, saved);

    TAmbientAudioOptions& own = world.layer->GetAmbientAudioOptions();
    own.SetSoundImmediately(true);
    own.mSoundFile = SoundSpec("Waves.mp3");
    world.layer->StoreOptionsAsDefault(world.situation.get());
    EXPECT_TRUE(defaults->IsSoundOn());
    world.background->SaveDefaultOptions();
    EXPECT_TRUE(saved->IsSoundOn());
    EXPECT_TRUE(EqualFSSpec(saved->mSoundFile, own.mSoundFile));
    defaults->SetSoundImmediately(false);
    world.background->RestoreDefaultOptions();
    EXPECT_TRUE(defaults->IsSoundOn());
    EXPECT_DOUBLE_EQ(defaults->GetEnabled().GetLevel(), 1.0);

    // Applying the defaults with the sound off closes what plays.
    defaults->SetSoundImmediately(false);
    world.layer->ApplyDefaultOptions(world.situation.get(), false);
    EXPECT_FALSE(own.IsSoundOn());
    EXPECT_FALSE(world.layer->IsSoundOpen());
}

#ifdef NC_TEST_MP3
TEST_F(AmbientAudioTest, AnMP3ToneIsDecodedAndLoopsOnTheSoundChannel)
{
    if (!qt::MoviePlaybackAvailable())
        GTEST_SKIP() << "built without the FFmpeg libraries";
    ASSERT_TRUE(mLocated);
    SetAmbientSoundCheck(nullptr); // the movie layer itself opens the files
    mTree.MakeFolder("program/Data/Ambient Sounds");
    std::filesystem::copy_file(NC_TEST_MP3, mTree.Path("program/Data/Ambient Sounds/Tone.mp3"));
    WriteSound("Broken.mp3", "no frames here");
    RecordingOutput output;
    qt::SetSoundOutput(&output);
    sNow = 1000;
    qt::SetMovieClock(&TestClock);
    RegisterSkyviewClasses();
    InstallSceneMedia();
    {
        StSceneWindow view(world.situation.get(), 80, 60);
        TScene::SetCurrentScene(view.scene);
        TAmbientAudioOptions& options = world.layer->GetAmbientAudioOptions();
        options.BuildSoundList();
        ASSERT_EQ(options.GetSoundFiles().size(), 1u) << "the damaged file is left out";
        options.SetSoundImmediately(true);
        world.layer->UpdateAmbientSound(world.situation.get());
        ASSERT_TRUE(world.layer->IsSoundPlaying());
        // One second of a 22050 Hz tone, the two channels mixed into one.
        ASSERT_TRUE(WaitForSamples(output, 22050));
        {
            std::lock_guard<std::mutex> guard(output.lock);
            EXPECT_EQ(output.lastRate, 22050u);
            int16_t loudest = 0;
            for (int16_t sample : output.written)
                loudest = std::max<int16_t>(loudest, sample);
            EXPECT_GT(loudest, 1000) << "a tone, not silence";
        }
        const size_t firstRound = output.Count();
        // Past its end the sound starts again.
        sNow += 1500;
        auto* idler = dynamic_cast<LPeriodical*>(world.layer->GetSoundMedium());
        ASSERT_NE(idler, nullptr);
        idler->SpendTime(FrameworkEvent{});
        EXPECT_TRUE(WaitForSamples(output, firstRound + 22050));
        EXPECT_EQ(output.opens, 2);
        options.SetSoundImmediately(false);
        world.layer->UpdateAmbientSound(world.situation.get());
        EXPECT_FALSE(world.layer->IsSoundOpen());
        TScene::SetCurrentScene(nullptr);
    }
    GetSceneServices().makeMedium = nullptr;
    qt::SetMovieClock(nullptr);
    qt::SetSoundOutput(nullptr);
}
#endif
