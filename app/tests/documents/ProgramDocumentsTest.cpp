// The documents as the program installs them, over real sky windows and scenes: a new document
// finds its view among the scenes, a saved or older binary file gives its view back to the scene,
// and the question about unsaved changes goes through the program's alert.

#include "app/ProgramWiring.h"
#include "app/TProgramDocuments.h"
#include "astro/TLocalizer.h"
#include "astro/TFlowingTime.h"
#include "astro/location/TPlanetLocation.h"
#include "app/TXApplication.h"
#include "app/documents/TNocturoDoc.h"
#include "app/documents/TSceneDocumentView.h"
#include "app/tests/application/ApplicationFakes.h"
#include "app/tests/documents/DocumentsApplication.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"
#include "skyview/situation/TSituation.h"
#include "render/projection/TProjector.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"
#include "cmake/TestPaths.h"
#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/selection/THTSelection.h"
#include "framework/resources/ClassRegistry.h"
#include "ui/divider/TDividerControl.h"
#include "ui/divider/TRightView.h"
#include "ui/divider/TSceneGraphDivider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace scene_test;

namespace {

constexpr double kLatitude = 0.3;
constexpr double kLongitude = 1.25;
constexpr double kWidth = 0.6;

class ProgramDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_test::EnsureSkyViewClasses();
        static const bool dividerClasses = [] {
            // The sky window's right view and graph divider (its other panes stay out).
            RegisterClassID(TRightView::kClassID, TRightView::CreateFromStream);
            RegisterClassID(TSceneGraphDivider::kClassID, TSceneGraphDivider::CreateFromStream);
            return true;
        }();
        (void)dividerClasses;
        mApplication = apptest::MakeDocumentsApplication();
        InstallProgramDocuments(*mApplication);
        mPreviousAlerts = SetAlertHandler([this](const AlertRequest& request) {
            alerts.push_back(request.message.ToStdString());
            lastRequest = {request.titleListId, request.okTitle, request.cancelTitle, request.otherTitle};
            windowBusyDuringAlert = document != nullptr && document->GetSkyWindow()->GetCompletion() != nullptr;
            ownerWasTheWindow = document != nullptr && request.owner == document->GetSkyWindow()->GetOwnHWND();
            return answer;
        });
        document = static_cast<TNocturoDoc*>(mApplication->MakeNewDocument());
        ASSERT_NE(document, nullptr);
        windowtest::Drain();
    }
    void TearDown() override
    {
        SetAlertHandler(mPreviousAlerts);
        RemoveProgramDocuments(*mApplication);
        GetSkyWindowServices() = SkyWindowServices();
        windowtest::Drain();
    }

    TScene& Scene() { return *document->GetSkyWindow()->GetScene(); }

    // The scene's view turned away from where a new document looks.
    void TurnView()
    {
        TProjector& projector = *Scene().GetProjectorPointer();
        const int32_t frame = document->GetSituation().GetLocalizer().GetOrientationFrame();
        projector.SetGazeLatitude(frame, kLatitude, false);
        projector.SetGazeLongitude(frame, kLongitude, true);
        Scene().SetFieldOfViewNow(kWidth, kWidth / 2);
    }
    void ExpectTurnedView(const char* how)
    {
        TProjector& projector = *Scene().GetProjectorPointer();
        EXPECT_NEAR(kLatitude, projector.GetLatitude(), 1e-9) << how;
        EXPECT_NEAR(kLongitude, projector.GetLongitude(), 1e-9) << how;
        double width = 0, height = 0;
        projector.GetFieldOfView(width, height, true);
        EXPECT_NEAR(kWidth, width, 1e-9) << how;
    }
    void ResetView()
    {
        TProjector& projector = *Scene().GetProjectorPointer();
        const int32_t frame = document->GetSituation().GetLocalizer().GetOrientationFrame();
        projector.SetGazeLatitude(frame, -0.5, false);
        projector.SetGazeLongitude(frame, 0.1, true);
        Scene().SetFieldOfViewNow(1.0, 0.5);
        ASSERT_GT(std::abs(projector.GetLatitude() - kLatitude), 0.1);
    }

    StSceneWorld mWorld;
    nc_test::TempFolder folder;
    std::unique_ptr<TXApplication> mApplication;
    AlertHandler mPreviousAlerts;
    TNocturoDoc* document = nullptr;
    OSType answer = kAlertAnswerOK;
    std::vector<std::string> alerts;
    std::vector<int16_t> lastRequest;
    bool windowBusyDuringAlert = false, ownerWasTheWindow = false;
};

TEST_F(ProgramDocumentsTest, ANewDocumentFindsItsViewAmongTheScenes)
{
    TDocumentView* view = document->FindView();
    ASSERT_NE(view, nullptr);
    auto* sceneView = dynamic_cast<TSceneDocumentView*>(view);
    ASSERT_NE(sceneView, nullptr);
    EXPECT_EQ(&sceneView->GetScene(), document->GetSkyWindow()->GetScene());
    EXPECT_EQ(view->GetSituation(), &document->GetSituation());
    EXPECT_EQ(view, TSceneDocumentView::ViewOfScene(&Scene())); // one side per scene
    EXPECT_EQ(TNocturoDoc::FindDocumentForSituation(&document->GetSituation()), document);
    EXPECT_FALSE(document->IsModified());

    // A scene that goes takes its side with it.
    auto* second = static_cast<TNocturoDoc*>(mApplication->MakeNewDocument());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(2u, TSceneDocumentView::ViewsOfScenes().size());
    delete second;
    EXPECT_EQ(1u, TSceneDocumentView::ViewsOfScenes().size());
}

TEST_F(ProgramDocumentsTest, ASavedFileAndTheStreamGiveTheViewBackToTheScene)
{
    TurnView();
    const FSSpec file = folder.Spec("View.NCF");
    ASSERT_TRUE(document->SaveAs(file, FourCC("****")));
    std::ifstream in(FSSpecPath(file));
    std::stringstream text;
    text << in.rdbuf();
    for (const char* key : {"MirrorFlip", "GazeLatitude", "GazeLongitude", "FieldOfView"})
        EXPECT_NE(std::string::npos, text.str().find(std::string("key=\"") + key + "\"")) << key;

    ResetView();
    ASSERT_TRUE(document->OpenFile(file, false, true));
    ExpectTurnedView("the value-list file");
    EXPECT_TRUE(alerts.empty());

    // The document stream of the undo snapshots, at the newest version.
    TFastHandleStream stream(2000);
    document->WriteStream(stream, 33);
    ResetView();
    stream.SetMarker(0, streamFrom_Start);
    document->ReadStream(stream, 33);
    ExpectTurnedView("the document stream");
}

// The graph divider's position (the graph area's size) is kept with the document: a saved file
// gives it back, clamped by the panes' minimums as any position.
TEST_F(ProgramDocumentsTest, TheGraphDividerComesBackWithTheFile)
{
    auto* divider = dynamic_cast<TDividerControl*>(document->GetSkyWindow()->FindPaneByID(int32_t(FourCC("Divi"))));
    ASSERT_NE(divider, nullptr);
    divider->SetPosition(120, false);
    const FSSpec file = folder.Spec("Graph.NCF");
    ASSERT_TRUE(document->SaveAs(file, FourCC("****")));
    std::ifstream in(FSSpecPath(file));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("key=\"Option B51\" value=\"120\"")) << text.str().substr(0, 400);

    divider->SetPosition(0, false);
    ASSERT_EQ(divider->GetPosition(), 0);
    ASSERT_TRUE(document->OpenFile(file, false, true));
    EXPECT_EQ(divider->GetPosition(), 120);
    EXPECT_EQ(divider->GetOpenSize(), 120);

    // A position beyond the sky view's minimum stops where the sky view keeps it.
    TValueList list(true, 2);
    list.SetShortRes(10108, 51, 30000, false);
    document->ApplyValueList(&list, false);
    int16_t width = 0, height = 0;
    divider->GetSecondPane()->GetFrameSize(width, height);
    EXPECT_EQ(height, 100) << "the scroller's minimum";
}

// Date, place and gaze that are not numbers or out of range: the document opens with the nearest
// valid value or what it had, never a sky from NaN, and says so once.
TEST_F(ProgramDocumentsTest, ValuesOutOfRangeOrNotNumbersAreReplacedAndToldOnce)
{
    TurnView();
    TSituation& situation = document->GetSituation();
    auto* location = dynamic_cast<TPlanetLocation*>(situation.GetLocation());
    ASSERT_NE(location, nullptr);
    const double latitudeBefore = location->GetLatitude();
    const double longitudeBefore = location->GetLongitude();
    struct Case {
        const char* values;
        const char* told; // empty: nothing is said
    } cases[] = {
        {"<Value key=\"JulianDate\" value=\"nan\">\r\n<Value key=\"Location Kind\" value=\"Planet\">\r\n"
         "<Value key=\"Location Latitude\" value=\"120\">\r\n<Value key=\"Location Longitude\" value=\"inf\">\r\n"
         "<Value key=\"GazeLatitude\" value=\"inf\">\r\n<Value key=\"FieldOfView\" value=\"nan\">\r\n",
         "Nocturo: the date, the latitude, the longitude, the gaze altitude and the field of view of the document "
         "cannot be used as written; it shows the nearest valid values or the defaults\n"},
        {"<Value key=\"JulianDate\" value=\"1e300\">\r\n<Value key=\"GazeLatitude\" value=\"95\">\r\n",
         "Nocturo: the date and the gaze altitude of the document cannot be used as written; it shows the nearest "
         "valid values or the defaults\n"},
        {"<Value key=\"JulianDate\" value=\"2460705.375\">\r\n<Value key=\"GazeLatitude\" value=\"-20\">\r\n",
         ""},
    };
    for (const Case& c : cases) {
        folder.Write("Odd.NCF", std::string("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n") +
                                    c.values + "</NocturoValues>\r\n");
        testing::internal::CaptureStderr();
        ASSERT_TRUE(document->ReadDocument(folder.Spec("Odd.NCF"), false, false, false)) << c.values;
        EXPECT_EQ(c.told, testing::internal::GetCapturedStderr()) << c.values;
        const double date = situation.GetTime().GetJulianDate();
        EXPECT_TRUE(std::isfinite(date) && date > 0 && date <= 1e9) << date; // the test edition's range
        EXPECT_EQ(latitudeBefore, location->GetLatitude());
        EXPECT_EQ(longitudeBefore, location->GetLongitude());
        TProjector& projector = *Scene().GetProjectorPointer();
        EXPECT_TRUE(std::isfinite(projector.GetLatitude()) && std::fabs(projector.GetLatitude()) <= 1.5707963267948966);
        EXPECT_TRUE(std::isfinite(projector.GetScale()) && projector.GetScale() > 0);
    }
    EXPECT_NEAR(-20.0, Scene().GetProjectorPointer()->GetLatitude() * 57.29577951308232, 1e-9);
    EXPECT_TRUE(alerts.empty());
}

// A saved document keeps its selected bright star; a stored kind the program does not know is
// reported once and skipped, and the rest of the document is read.
TEST_F(ProgramDocumentsTest, ASelectedStarComesBackSelectedAndAnUnknownKindIsSkipped)
{
    InstallProgramWiring(*mApplication);
    THTSelection::RegisterClass();
    RecordFields fields;
    fields.x = 0.12, fields.y = -0.77, fields.z = 0.63;
    fields.magnitudeCode = 129;
    THTSelection vega(MakeRecord(fields), LStr255("Vega"));
    const LStr255 given("My Vega");
    vega.SetName(&given);
    TSituation& situation = document->GetSituation();
    situation.SetSelection(&vega);
    TurnView();
    // The view also tracks the star, locked and kept centred.
    Scene().SetTrackedObject(vega.Clone(), true, true, false);
    const FSSpec file = folder.Spec("Star.NCF");
    ASSERT_TRUE(document->SaveAs(file, FourCC("****")));

    situation.SetSelection(nullptr);
    Scene().SetTrackedObject(nullptr);
    ResetView();
    ASSERT_TRUE(document->OpenFile(file, false, true));
    ASSERT_EQ(1, situation.GetSelection().GetCount());
    EXPECT_TRUE(situation.GetSelection().GetAt(1)->IsEqual(vega));
    EXPECT_EQ("My Vega", situation.GetSelection().GetAt(1)->GetNameText()) << "the given name comes back";
    const TSelection* tracked = Scene().GetTrackedObject();
    ASSERT_NE(nullptr, tracked);
    EXPECT_TRUE(tracked->IsEqual(vega));
    EXPECT_EQ("My Vega", tracked->GetNameText());
    EXPECT_TRUE(tracked->IsLocked());
    EXPECT_TRUE(tracked->IsKeptCentred());
    Scene().SetTrackedObject(nullptr);

    // The same file with the star's kind changed to one nobody makes.
    std::ifstream in(FSSpecPath(file));
    std::stringstream text;
    text << in.rdbuf();
    std::string changed = text.str();
    const std::string kind = std::to_string(uint32_t(FourCC("HipS")));
    const std::size_t at = changed.find(kind);
    ASSERT_NE(std::string::npos, at);
    changed.replace(at, kind.size(), std::to_string(uint32_t(FourCC("Zzzz"))));
    const FSSpec unknown = folder.Spec("Unknown.NCF");
    std::ofstream(FSSpecPath(unknown)) << changed;
    situation.SetSelection(nullptr);
    ResetView();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(document->OpenFile(unknown, false, true));
    ASSERT_TRUE(document->OpenFile(unknown, false, true));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0, situation.GetSelection().GetCount());
    ExpectTurnedView("the rest of the document");
    EXPECT_NE(std::string::npos, reported.find("'Zzzz'")) << reported;
    EXPECT_EQ(reported.find("'Zzzz'"), reported.rfind("'Zzzz'")) << "reported once: " << reported;
    RemoveProgramWiring();
}

TEST_F(ProgramDocumentsTest, AnOlderBinaryFileOpensWithItsView)
{
    // A version-19 file laid out word by word: the version, the situation's block of that version
    // (the time's class and Julian date, the old time-step record, the location's own record, the
    // orientation, no selected objects, the options, two empty body parts), one view and the
    // scene's record of that version.
    TurnView();
    TSituation& situation = document->GetSituation();
    TFastHandleStream bytes(2000);
    bytes.WriteSInt32(19);
    bytes.WriteSInt32(int32_t(FourCC("FlTi")));
    bytes.WriteDouble(2451545.0);
    bytes.WriteUInt8(0);
    bytes.WriteDouble(0.0);
    bytes.WriteSInt32(3);
    bytes.WriteSInt8(5);
    bytes.WriteDouble(1.0);
    situation.GetLocation()->WriteToStream(bytes, 19);
    bytes.WriteSInt32(4805);
    bytes.WriteSInt32(0);
    situation.GetOptions().WriteStream(bytes, 19);
    bytes.WriteSInt32(0);
    bytes.WriteSInt32(0);
    bytes.WriteSInt32(1);
    Scene().WriteLegacyState(bytes, 19);
    const FSSpec file = folder.Spec("Old.NCF");
    {
        std::string content(size_t(bytes.GetLength()), '\0');
        bytes.SetMarker(0, streamFrom_Start);
        bytes.ReadBlock(content.data(), int32_t(content.size()));
        std::ofstream(FSSpecPath(file), std::ios::binary) << content;
    }
    ResetView();
    ASSERT_TRUE(document->OpenFile(file, false, true));
    ExpectTurnedView("a version-19 file");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ProgramDocumentsTest, TheShippedViewFilesReadAsDocuments)
{
    struct Case {
        const char* file;
        double latitudeDegrees, longitudeDegrees, widthDegrees;
    } cases[] = {{"Default View.NCF", 25, 180, 100}, {"Space View.NCF", 0, 0, 90}};
    for (const Case& c : cases) {
        FSSpec file {};
        const std::string path = std::string(TestProgramPath()) + "/Data/Defaults/" + c.file;
        ASSERT_EQ(noErr, PathToFSSpec(path.c_str(), file, false)) << path;
        ResetView();
        ASSERT_TRUE(document->ReadDocument(file, false, false, false)) << c.file;
        TProjector& projector = *Scene().GetProjectorPointer();
        EXPECT_NEAR(c.latitudeDegrees, projector.GetLatitude() * 57.29577951308232, 1e-6) << c.file;
        EXPECT_NEAR(c.longitudeDegrees, projector.GetLongitude() * 57.29577951308232, 1e-6) << c.file;
        double width = 0, height = 0;
        projector.GetFieldOfView(width, height, true);
        EXPECT_NEAR(c.widthDegrees, width * 57.29577951308232, 1e-6) << c.file;
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ProgramDocumentsTest, TheViewRecordOfEachVersion)
{
    // The mirror byte from version 4, the flip command from 9.
    struct Case {
        int32_t version;
        int mirror; // -1: no byte
        int32_t flip; // 0: no word
        int32_t expected;
    } cases[] = {{3, -1, 0, 5812}, {8, 1, 0, 5809}, {8, 0, 0, 5812}, {9, 1, 5810, 5810}, {30, 0, 5811, 5811}};
    for (const Case& c : cases) {
        TFastHandleStream record(200);
        if (c.mirror >= 0)
            record.WriteUInt8(uint8_t(c.mirror));
        if (c.flip != 0)
            record.WriteSInt32(c.flip);
        for (double value : {kLatitude, kLongitude, kWidth, kWidth / 2})
            record.WriteDouble(value);
        record.WriteSInt32(0); // no tracked object
        if (c.version >= 27)
            record.WriteSInt32(3); // the tool
        if (c.version >= 30) {
            record.WriteSInt32(0);
            record.WriteSInt32(0);
            record.WriteUInt8(0);
        }
        const int32_t length = record.GetLength();
        ResetView();
        record.SetMarker(0, streamFrom_Start);
        Scene().ReadLegacyState(record, c.version);
        EXPECT_EQ(length, record.GetMarker()) << c.version;
        EXPECT_EQ(c.expected, Scene().GetFlipCommand()) << c.version;
        ExpectTurnedView("a view record");
    }

    // A tracked object whose class is not a selection's cannot be followed: the record is refused.
    TFastHandleStream record(200);
    for (double value : {kLatitude, kLongitude, kWidth, kWidth / 2})
        record.WriteDouble(value);
    record.WriteSInt32(1);
    record.WriteSInt32(int32_t(FourCC("Scen")));
    record.SetMarker(0, streamFrom_Start);
    EXPECT_THROW(Scene().ReadLegacyState(record, 3), LException);
    EXPECT_EQ(nullptr, Scene().GetTrackedObject());
}

TEST_F(ProgramDocumentsTest, TheUnsavedChangesQuestionGoesThroughTheProgramsAlert)
{
    const FSSpec file = folder.Spec("Asked.NCF");
    ASSERT_TRUE(document->SaveAs(file, FourCC("****")));
    struct Case {
        OSType answer;
        bool mayGo, stillModified;
    } cases[] = {{kAlertAnswerOK, true, false}, {kAlertAnswerOther, true, true}, {kAlertAnswerCancel, false, true}};
    for (const Case& c : cases) {
        document->SetModified(true);
        answer = c.answer;
        alerts.clear();
        mApplication->SetQuitPending(true);
        EXPECT_EQ(c.mayGo, document->AskToSaveChanges()) << c.answer;
        ASSERT_EQ(1u, alerts.size());
        EXPECT_EQ(c.stillModified, document->IsModified()) << c.answer;
        EXPECT_EQ((std::vector<int16_t>{10032, 4, kAlertKeepTitle, 5}), lastRequest);
        EXPECT_TRUE(windowBusyDuringAlert);
        EXPECT_TRUE(ownerWasTheWindow);
        EXPECT_EQ(nullptr, document->GetSkyWindow()->GetCompletion());
        EXPECT_FALSE(document->IsQuestionPending());
        EXPECT_EQ(c.answer != kAlertAnswerCancel, mApplication->IsQuitPending()) << c.answer;
        EXPECT_EQ(1u, TNocturoDoc::GetDocuments().size());
    }
    mApplication->SetQuitPending(false);
}

} // namespace
