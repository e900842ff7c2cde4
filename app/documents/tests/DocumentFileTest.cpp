// Document files: the form of the first bytes, saving through a safe replacement, reading back,
// and refusing every damaged, cut or hostile file without changing the document.

#include "app/documents/tests/DocumentTestSupport.h"

#include "app/documents/DocumentFileForm.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/streams/TFastHandleStream.h"
#include "skyview/situation/TSituation.h"
#include "skyview/undo/TMultiUndoer.h"
#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "platform/powerplant/FourCharCode.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace document_test;
namespace fs = std::filesystem;

namespace {

std::string StateAt33(TNocturoDoc& document)
{
    LHandleStream stream;
    document.WriteStream(stream, kDocumentStreamVersion);
    std::string bytes(std::size_t(stream.GetLength()), '\0');
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text.push_back(char(v));
    return text;
}

class DocumentFile : public ::testing::Test {
protected:
    DocumentFile() : document(nullptr), view(&document.GetSituation())
    {
        world.views = {&view};
        document.SetWindow(&window);
    }

    StDocumentWorld world;
    TNocturoDoc document;
    FakeView view;
    FakeWindow window;
};

} // namespace

TEST(DocumentFileForm, TheFirstFourBytesDecideTheForm)
{
    struct Case {
        std::string bytes;
        EDocumentForm form;
        int32_t version;
    } cases[] = {
        {"", EDocumentForm::Refused, 0},
        {Bytes({0, 0, 0}), EDocumentForm::Refused, 0},
        {Bytes({0, 0, 0, 1}), EDocumentForm::Refused, 1},
        {Bytes({0, 0, 0, 2, 9}), EDocumentForm::Binary, 2},
        {Bytes({0, 0, 0, 19}), EDocumentForm::Binary, 19},
        {Bytes({0, 0, 0, 20}), EDocumentForm::Binary, 20},
        {Bytes({0, 0, 0, 21}), EDocumentForm::Text, 21},
        {"<?xml", EDocumentForm::Text, 0x3C3F786D},
        {Bytes({0x80, 0, 0, 0}), EDocumentForm::Refused, int32_t(0x80000000u)},
        {Bytes({0xEF, 0xBB, 0xBF, '<'}), EDocumentForm::Refused, int32_t(0xEFBBBF3Cu)},
    };
    for (const Case& c : cases) {
        SDocumentForm form = DocumentFormOf(c.bytes);
        EXPECT_EQ(c.form, form.form) << c.version;
        EXPECT_EQ(c.version, form.version);
    }
}

TEST(DocumentFileForm, ACheckedStreamRecordsAReadPastItsEnd)
{
    const char bytes[] = {0, 0, 0, 5, 1};
    TCheckedDataStream stream(bytes, 5);
    EXPECT_EQ(5, stream.ReadSInt32());
    EXPECT_FALSE(stream.RanPastEnd());
    (void)stream.ReadSInt16();
    EXPECT_TRUE(stream.RanPastEnd());
}

TEST_F(DocumentFile, SavingReopeningAndSavingAgainGivesTheSameBytes)
{
    view.field = 42;
    document.GetSituation().SetNotes("a note");
    FSSpec file = world.folder.Spec("Sky.NCF");
    ASSERT_TRUE(document.SaveAs(file, FourCC("****")));
    EXPECT_EQ("Sky", document.GetTitle());
    EXPECT_EQ("Sky", window.title);
    EXPECT_FALSE(document.IsModified());
    const std::string first = world.folder.Read("Sky.NCF");
    EXPECT_NE(std::string::npos, first.find("\"Yes, No, 40, 12, 700, 980\""));
    EXPECT_NE(std::string::npos, first.find("FakeViewField"));

    TNocturoDoc reader(nullptr);
    FakeView readerView(&reader.GetSituation());
    FakeWindow readerWindow;
    reader.SetWindow(&readerWindow);
    world.views = {&view, &readerView};
    ASSERT_TRUE(reader.OpenFile(file, false, true));
    EXPECT_EQ(42, readerView.field);
    EXPECT_EQ("a note", reader.GetSituation().GetNotes());
    EXPECT_TRUE(reader.GetFileFlag());
    ASSERT_TRUE(reader.DoSave());
    EXPECT_EQ(first, world.folder.Read("Sky.NCF"));
    EXPECT_EQ(1, int(std::distance(fs::directory_iterator(world.folder.Root()), fs::directory_iterator())));
    EXPECT_TRUE(world.alerts.empty());
}

TEST_F(DocumentFile, AHandWrittenDocumentIsReadWithItsPlacement)
{
    world.folder.Write("Hand.NCF",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<NocturoValues>\n"
        "<Value key=\"Default View Frame\" value=\"Yes, No, 40, 12, 700, 980\">\n"
        "<Value key=\"FakeViewField\" value=\"1234\">\n"
        "</NocturoValues>\n");
    ASSERT_TRUE(document.OpenFile(world.folder.Spec("Hand.NCF"), true, false));
    EXPECT_EQ(1234, view.field);
    // A text document moves its window before and after its settings are applied.
    EXPECT_EQ((std::vector<std::vector<int16_t>>{{40, 12, 700, 980}, {40, 12, 700, 980}}), window.bounds);
    EXPECT_EQ("Hand", document.GetTitle());
}

TEST_F(DocumentFile, AStreamAtTheCurrentVersionRestoresTheFirstOfTwoViews)
{
    FakeView second(&document.GetSituation());
    world.views = {&view, &second};
    view.field = 11;
    second.field = 22;
    LHandleStream stream;
    document.WriteStream(stream, kDocumentStreamVersion);
    const int32_t length = stream.GetLength();
    view.field = second.field = 0;
    stream.SetMarker(0, streamFrom_Start);
    document.ReadStream(stream, kDocumentStreamVersion);
    EXPECT_EQ(11, view.field);
    EXPECT_EQ(0, second.field);
    EXPECT_EQ(length - 4, stream.GetMarker()); // the second record stays unread
    stream.SetMarker(length - 8, streamFrom_Start);
    EXPECT_EQ(11, stream.ReadSInt32());
    EXPECT_EQ(22, stream.ReadSInt32());
    stream.SetMarker(length - 12, streamFrom_Start);
    EXPECT_EQ(2, stream.ReadSInt32());

    world.views = {};
    EXPECT_ANY_THROW(document.WriteStream(stream, kDocumentStreamVersion));
}

// Legacy files, laid out word by word: the version, the ten-byte placement of version 20, the
// situation's block of that version (the time's class and Julian date, the old time-step record:
// no real time, a spare double, multiplier 3, unit 5 (days), rate 1 (forward); the location's own
// record; the orientation from version 4; no selected objects; the options' record; two empty
// body parts), the view count from version 3 and the view record (one word here; in version 2 it
// stands inside the older record after the location).
std::string LegacyFile(TNocturoDoc& source, int32_t version, int32_t field, int16_t top = 30)
{
    LHandleStream stream;
    stream.WriteSInt32(version);
    if (version == 20) {
        for (int16_t edge : {top, int16_t(10), int16_t(top + 470), int16_t(800)})
            stream.WriteSInt16(edge);
        stream.WriteUInt8(1);
        stream.WriteUInt8(0);
    }
    TSituation& situation = source.GetSituation();
    stream.WriteSInt32(int32_t(FourCC("FlTi")));
    stream.WriteDouble(2451545.0);
    stream.WriteUInt8(0);
    stream.WriteDouble(0.0);
    stream.WriteSInt32(3);
    stream.WriteSInt8(5);
    stream.WriteDouble(1.0);
    situation.GetLocation()->WriteToStream(stream, version);
    if (version == 2) {
        // Version 2 keeps the view record right after the location, inside an older 24-byte
        // record with a 32-bit flag (0: no object) that the situation passes over; the document
        // reads the view from there again.
        stream.WriteSInt32(field);
        for (int i = 0; i < 20; ++i)
            stream.WriteUInt8(0);
        stream.WriteSInt32(0);
    }
    if (version >= 4)
        stream.WriteSInt32(4805);
    stream.WriteSInt32(0);
    situation.GetOptions().WriteStream(stream, version);
    stream.WriteSInt32(0);
    stream.WriteSInt32(0);
    if (version >= 3)
        stream.WriteSInt32(1);
    if (version != 2)
        stream.WriteSInt32(field);
    std::string bytes(std::size_t(stream.GetLength()), '\0');
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

TEST_F(DocumentFile, LegacyFilesOfVersions2To20AreRead)
{
    for (int32_t version : {2, 19, 20}) {
        SCOPED_TRACE(version);
        world.folder.Write("Old.NCF", LegacyFile(document, version, 500 + version));
        window.bounds.clear();
        ASSERT_TRUE(document.OpenFile(world.folder.Spec("Old.NCF"), true, false)) << version;
        EXPECT_EQ(500 + version, view.field);
        EXPECT_DOUBLE_EQ(2451545.0, document.GetSituation().GetCurrentTime().GetJulianDate());
        EXPECT_EQ(3.0, document.GetSituation().GetCurrentTime().GetTimeStep().mMultiplier);
        if (version == 20) {
            EXPECT_EQ((std::vector<std::vector<int16_t>>{{30, 10, 500, 800}}), window.bounds);
        } else {
            EXPECT_TRUE(window.bounds.empty());
        }
    }
    // A placement wholly off the screen never moves the window.
    world.folder.Write("Off.NCF", LegacyFile(document, 20, 1, 30000));
    window.bounds.clear();
    ASSERT_TRUE(document.OpenFile(world.folder.Spec("Off.NCF"), true, false));
    EXPECT_TRUE(window.bounds.empty());
    EXPECT_TRUE(world.alerts.empty());
}

TEST_F(DocumentFile, AFileThatCannotBeReadChangesNothing)
{
    view.field = 42;
    ASSERT_TRUE(document.SaveAs(world.folder.Spec("Good.NCF"), FourCC("****")));
    const std::string golden = world.folder.Read("Good.NCF");
    const std::string legacy = LegacyFile(document, 20, 99);
    view.field = 5;
    document.GetSituation().SetNotes("keep me");
    document.SetModified(true);
    document.GetSituation().GetUndoer(); // the undo stack must keep its steps
    const int32_t undoSteps = document.GetSituation().GetUndoer()->CountActions();
    const std::string before = StateAt33(document);

    std::vector<std::pair<std::string, std::string>> bad;
    // Every cut that loses more than the white space after the closing line.
    for (std::size_t cut = 0; cut <= golden.find_last_not_of(" \r\n"); ++cut)
        bad.push_back({"golden cut at " + std::to_string(cut), golden.substr(0, cut)});
    for (std::size_t cut = 4; cut < legacy.size(); ++cut)
        bad.push_back({"version 20 cut at " + std::to_string(cut), legacy.substr(0, cut)});
    bad.push_back({"garbage", "\x01\x02garbage\xff\xfe"});
    bad.push_back({"empty", ""});
    bad.push_back({"version 1", Bytes({0, 0, 0, 1})});
    bad.push_back({"first byte 0x80", Bytes({0x80, 1, 2, 3, 4})});
    bad.push_back({"17 MB", std::string(17 * 1024 * 1024, '<')});

    for (const auto& [name, bytes] : bad) {
        world.folder.Write("Bad.NCF", bytes);
        world.alerts.clear();
        EXPECT_FALSE(document.OpenFile(world.folder.Spec("Bad.NCF"), true, true)) << name;
        EXPECT_EQ(before, StateAt33(document)) << name;
        EXPECT_EQ(5, view.field) << name;
        EXPECT_EQ(std::string("Good"), document.GetTitle()) << name;
        EXPECT_FALSE(document.GetFileFlag()) << name;
        EXPECT_TRUE(document.IsModified()) << name;
        EXPECT_EQ("keep me", document.GetSituation().GetNotes()) << name;
        EXPECT_EQ(undoSteps, document.GetSituation().GetUndoer()->CountActions()) << name;
        EXPECT_EQ((std::vector<std::string>{"6/0"}), world.alerts) << name;
        if (HasFailure())
            break;
    }

    // The open that makes a document for a bad file leaves none.
    world.alerts.clear();
    const size_t open = TNocturoDoc::GetDocuments().size();
    EXPECT_EQ(nullptr, TNocturoDoc::MakeForFile(nullptr, world.folder.Spec("Bad.NCF")));
    EXPECT_EQ(open, TNocturoDoc::GetDocuments().size());
    EXPECT_EQ(1u, world.alerts.size());
}

TEST_F(DocumentFile, AFailedSaveKeepsTheOldFileAndTheModifiedState)
{
    FSSpec file = world.folder.Spec("Kept.NCF");
    ASSERT_TRUE(document.SaveAs(file, FourCC("****")));
    const std::string old = world.folder.Read("Kept.NCF");
    view.field = 1;
    document.SetModified(true);

    // A folder cannot be replaced by a file: the save fails after the temporary was written.
    world.folder.MakeFolder("Folder.NCF");
    FSSpec folderTarget = world.folder.Spec("Folder.NCF");
    EXPECT_FALSE(document.SaveAs(folderTarget, FourCC("****")));
    EXPECT_EQ((std::vector<std::string>{"32/31"}), world.alerts);
    EXPECT_EQ("Kept", document.GetTitle());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(old, world.folder.Read("Kept.NCF"));
    EXPECT_FALSE(document.SaveAs(world.folder.Spec("missing/Sky.NCF"), FourCC("****")));
    EXPECT_EQ(2, int(std::distance(fs::directory_iterator(world.folder.Root()), fs::directory_iterator())));

    // A copy leaves the document's file, title and modified state alone.
    EXPECT_TRUE(document.SaveCopyAs(world.folder.Spec("Copy.NCF"), FourCC("****")));
    EXPECT_EQ("Kept", document.GetTitle());
    EXPECT_TRUE(document.IsModified());
    TNocturoDoc untitled(nullptr);
    FakeView untitledView(&untitled.GetSituation());
    world.views.push_back(&untitledView);
    EXPECT_TRUE(untitled.SaveCopyAs(world.folder.Spec("Copy2.NCF"), FourCC("****")));
    EXPECT_FALSE(untitled.IsSpecified());
    EXPECT_FALSE(untitled.DoSave()); // no file to save to
}

TEST_F(DocumentFile, ASaveKeepsTheModeAndTheLinkAndALongNameSavesBesideItself)
{
    FSSpec file = world.folder.Spec("Mode.NCF");
    ASSERT_TRUE(document.SaveAs(file, FourCC("****")));
    fs::permissions(world.folder.Path("Mode.NCF"), fs::perms(0644), fs::perm_options::replace);
    fs::create_symlink(world.folder.Path("Mode.NCF"), world.folder.Path("Link.NCF"));
    ASSERT_TRUE(document.SaveAs(world.folder.Spec("Link.NCF"), FourCC("****")));
    EXPECT_TRUE(fs::is_symlink(world.folder.Path("Link.NCF")));
    EXPECT_EQ(fs::perms(0644), fs::status(world.folder.Path("Mode.NCF")).permissions() & fs::perms::all);

    // The longest name a file specification takes here (its path holds at most 255 bytes).
    const std::string longName = std::string(255 - world.folder.Root().size() - 1 - 4, 'n') + ".NCF";
    world.folder.Write("Other.NCF", "other");
    ASSERT_TRUE(document.SaveAs(world.folder.Spec(longName), FourCC("****")));
    ASSERT_TRUE(document.DoSave());
    EXPECT_EQ("other", world.folder.Read("Other.NCF"));
    EXPECT_EQ(4, int(std::distance(fs::directory_iterator(world.folder.Root()), fs::directory_iterator())));
}

TEST_F(DocumentFile, ANewDocumentIsFilledFromItsDefaultViewFileAndStaysUntitledAndUnchanged)
{
    const std::string header = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<NocturoValues>\n";
    world.folder.Write("Default View.NCF", header + "<Value key=\"FakeViewField\" value=\"31\">\n</NocturoValues>\n");
    world.folder.Write("Space View.NCF", header + "<Value key=\"FakeViewField\" value=\"47\">\n</NocturoValues>\n");
    world.folder.Write("Broken View.NCF", header + "<Value key=\"FakeViewField\" value=\"5");
    bool space = false;
    std::string defaultName = "Default View.NCF";
    auto& services = GetDocumentServices();
    services.wantsSpaceDocument = [&] { return space; };
    services.findDefaultViewFile = [&](FSSpec& outFile) {
        outFile = world.folder.Spec(defaultName.c_str());
        return fs::exists(FSSpecPath(outFile));
    };
    services.findSpaceViewFile = [&](FSSpec& outFile) {
        outFile = world.folder.Spec("Space View.NCF");
        return true;
    };
    struct Case {
        bool space;
        const char* defaultFile;
        int32_t field; // the view's state afterwards (7 as made)
    } cases[] = {{false, "Default View.NCF", 31}, {true, "Default View.NCF", 47},
                 {false, "Missing View.NCF", 7}, {false, "Broken View.NCF", 7}};
    for (const Case& c : cases) {
        view.field = 7;
        space = c.space;
        defaultName = c.defaultFile;
        document.FillFromDefaultView(c.space);
        EXPECT_EQ(c.field, view.field) << c.defaultFile << " " << c.space;
        EXPECT_EQ(c.space, document.IsSpaceDocument());
        EXPECT_EQ(nullptr, document.GetFile());
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ("", document.GetTitle());
    }
    EXPECT_TRUE(world.alerts.empty()); // a missing or broken default view is no error
}
