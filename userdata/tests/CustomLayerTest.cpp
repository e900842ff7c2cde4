// The built deep-sky catalogue as the user data layer shows it: objects drawn through the OpenGL
// drawer where the projector puts them, the symbols of small objects, the magnitude limit, picks,
// the three searches, the options' record forms and the selection's record forms.

#include "userdata/ClassRegistration.h"
#include "userdata/data/TCustomDI.h"
#include "userdata/data/TObjectOutlines.h"
#include "userdata/layer/TCustomLH.h"
#include "userdata/layer/TCustomLayer.h"
#include "userdata/layer/TCustomOptions.h"
#include "userdata/selection/TCustomSelection.h"

#include "stars/layer/GLStarCanvas.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/CustomRecordView.h"
#include "layers/catalogue/tests/EveryChunk.h"
#include "layers/framework/TLHList.h"
#include "layers/selection/TSearchQuery.h"
#include "render/gl/tests/DrawerTestSupport.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

using drawertest::DrawerFrameTest;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// What a draw hands the canvas: sprites (centre and size) and lines.
class RecordingCanvas : public StarCanvas {
public:
    explicit RecordingCanvas(TProjector& projector) : mProjector(projector) {}
    Path GetPath() const override { return Path::OpenGL; }
    bool SkyToWindow(const TCartesian& d, FPoint& p) override { return mProjector.SkyToWindowF(4, d, p); }
    double RadiansPerPixel() const override { return 1.0 / mProjector.GetScale(); }
    void DrawSprite(const FPoint& centre, float size, const TGLColour*, bool, bool) override
    {
        sprites.push_back({centre, size});
    }
    void DrawLine(const FPoint& from, const FPoint& to, const TGLColour&) override { lines.push_back({from, to}); }
    struct Sprite {
        FPoint centre;
        float size;
    };
    std::vector<Sprite> sprites;
    std::vector<std::pair<FPoint, FPoint>> lines;

private:
    TProjector& mProjector;
};

// A layer that notes every object it draws.
class NotingLayer : public TCustomLayer {
public:
    using TCustomLayer::TCustomLayer;
    void DrawObject(float v, float h, const uint8_t* record, int16_t magnitude, double fade) override
    {
        drawn.push_back({CustomRecordView(record).GetObjectTypeIndex(), CustomRecordView(record).GetCatalogueNumber(),
            magnitude});
        TCustomLayer::DrawObject(v, h, record, magnitude, fade);
    }
    struct Drawn {
        uint8_t type;
        int32_t number;
        int16_t magnitude;
    };
    std::vector<Drawn> drawn;
};

// The handler of the built catalogue, in the program's list.
struct Catalogue {
    Catalogue()
    {
        EXPECT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0);
        static bool registered = false;
        if (!registered)
            RegisterUserDataClasses();
        registered = true;
        const std::string path = TestProgramPath("/Data/Deep Sky.ncd");
        FSSpec spec{};
        EXPECT_EQ(PathToFSSpec(path.c_str(), spec, false), noErr) << "build the deep-sky catalogue first";
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(fsRdPerm);
        CustomHeader header(*stream);
        handler = new TCustomLH(std::move(stream), path, header);
        list.AddHandler(handler);
        TLHList::SetProgramList(&list);
    }
    ~Catalogue() { TLHList::SetProgramList(nullptr); }
    // The record of an NGC number (object type 0).
    const uint8_t* NGC(int32_t number)
    {
        const uint8_t* found = nullptr;
        handler->GetDataItem()->ForEachRecord([&](const uint8_t* record) {
            const CustomRecordView view(record);
            if (view.GetObjectTypeIndex() == 0 && view.GetCatalogueNumber() == number)
                found = record;
            return found == nullptr;
        });
        return found;
    }
    TLHList list;
    TCustomLH* handler = nullptr;  // owned by the list
};

class CustomLayerPixels : public DrawerFrameTest {
protected:
    void SetUp() override
    {
        DrawerFrameTest::SetUp();
        projector = std::make_unique<TFlatProjector>(float(drawertest::kHeight), float(drawertest::kWidth), 0.0, 0.0,
            &host);
    }
    void Aim(const TCartesian& direction, double fieldDegrees)
    {
        projector->Initialise(fieldDegrees * kDeg, fieldDegrees * kDeg / 2);
        projector->SetGazeVector(4, direction, false);
    }
    std::unique_ptr<NotingLayer> MakeLayer()
    {
        auto layer = std::make_unique<NotingLayer>(nullptr, catalogue.handler, catalogue.handler->GetDataItem());
        layer->GetCustomOptions().GetEnabled().SetImmediately(true);
        return layer;
    }
    // The centroid of the lit pixels of the frame.
    bool LitCentroid(double& outH, double& outV)
    {
        double sh = 0, sv = 0, n = 0;
        for (int v = 0; v < drawertest::kHeight; ++v)
            for (int h = 0; h < drawertest::kWidth; ++h) {
                std::vector<int> c = Pixel(h, v);
                const double lit = c[0] + c[1] + c[2];
                if (lit > 30) {
                    sh += lit * (h + 0.5);
                    sv += lit * (v + 0.5);
                    n += lit;
                }
            }
        if (n == 0)
            return false;
        outH = sh / n;
        outV = sv / n;
        return true;
    }

    Catalogue catalogue;
    FakeProjectorHost host;
    std::unique_ptr<TFlatProjector> projector;
};

} // namespace

TEST_F(CustomLayerPixels, ObjectsLieWhereTheProjectorPutsThem)
{
    const struct {
        int32_t ngc;
        double field;
    } objects[] = {{224, 10.0}, {1976, 12.0}, {6205, 2.0}, {6720, 0.5}};
    for (const auto& o : objects) {
        const uint8_t* record = catalogue.NGC(o.ngc);
        ASSERT_NE(record, nullptr) << o.ngc;
        const TCartesian direction = CustomRecordView(record).GetDirection();
        Aim(direction, o.field);
        FPoint expected;
        ASSERT_TRUE(projector->SkyToWindowF(4, direction, expected));
        D().BeginSceneDrawing(nullptr);
        D().Clear(TGLColour(0, 0, 0, 1));
        GLStarCanvas canvas(D(), *projector);
        auto layer = MakeLayer();
        layer->SetCanvas(&canvas);
        layer->SetFrameLimits(1400, 1400, FRect(0, 0, drawertest::kHeight, drawertest::kWidth));
        TChunkGridTables tables;
        catalogue.handler->GetDataItem()->GetGridTables(tables);
        EveryChunk chunker(*catalogue.handler->GetDataItem(), tables);
        // The object alone, as the chunk walk draws it.
        layer->DrawChunkRecords(record, 36, layer.get());
        D().DrawCollectedStars();
        double h = 0, v = 0;
        ASSERT_TRUE(LitCentroid(h, v)) << o.ngc;
        EXPECT_LE(std::fabs(h - expected.h), 1.0) << "NGC " << o.ngc;
        EXPECT_LE(std::fabs(v - expected.v), 1.0) << "NGC " << o.ngc;
    }
}

TEST_F(CustomLayerPixels, AndromedaIsAnInclinedEllipse)
{
    const uint8_t* record = catalogue.NGC(224);
    ASSERT_NE(record, nullptr);
    const TCartesian centre = CustomRecordView(record).GetDirection();
    Aim(centre, 10.0);
    RecordingCanvas canvas(*projector);
    auto layer = MakeLayer();
    layer->SetCanvas(&canvas);
    layer->SetFrameLimits(1400, 1400, FRect(0, 0, drawertest::kHeight, drawertest::kWidth));
    layer->DrawChunkRecords(record, 36, layer.get());
    ASSERT_GE(canvas.lines.size(), 24u);
    FPoint c;
    projector->SkyToWindowF(4, centre, c);
    // The farthest point of the outline from the centre: the end of the long axis.
    double longest = 0, shortest = 1e9, angleOfLongest = 0;
    for (const auto& [from, to] : canvas.lines) {
        const double dh = from.h - c.h, dv = from.v - c.v, r = std::hypot(dh, dv);
        if (r > longest) {
            longest = r;
            angleOfLongest = std::atan2(dh, -dv);
        }
        shortest = std::min(shortest, r);
    }
    const double pixelsPerArcMinute = projector->GetScale() * kDeg / 60.0;
    EXPECT_NEAR(2 * longest / pixelsPerArcMinute, 189.1, 6.0);
    EXPECT_NEAR(2 * shortest / pixelsPerArcMinute, 61.7, 6.0);
    // North is up and east to the left on this sky: a position angle of 35 degrees from north
    // through east leans the top of the long axis to the left.
    double pa = std::fmod(-angleOfLongest / kDeg + 360.0, 180.0);
    EXPECT_NEAR(pa, 35.0, 4.0);
}

TEST_F(CustomLayerPixels, SmallObjectsShowTheirStyleSymbol)
{
    // An open cluster (style 1) far below 6 pixels at a 60 degree field: the ring of eight dots.
    const uint8_t* cluster = catalogue.NGC(2477);
    ASSERT_NE(cluster, nullptr);
    ASSERT_EQ(CustomRecordView(cluster).GetStyle(), 1);
    const TCartesian direction = CustomRecordView(cluster).GetDirection();
    Aim(direction, 170.0);
    RecordingCanvas canvas(*projector);
    auto layer = MakeLayer();
    layer->SetCanvas(&canvas);
    layer->SetFrameLimits(1400, 1400, FRect(0, 0, drawertest::kHeight, drawertest::kWidth));
    layer->DrawChunkRecords(cluster, 36, layer.get());
    ASSERT_EQ(canvas.sprites.size(), 8u);
    FPoint c;
    projector->SkyToWindowF(4, direction, c);
    for (const auto& sprite : canvas.sprites) {
        EXPECT_NEAR(sprite.size, 1.3f, 1e-5);
        const double r = std::hypot(sprite.centre.h - c.h, sprite.centre.v - c.v);
        EXPECT_TRUE(std::fabs(r - 3 * 1.3) < 1e-3 || std::fabs(r - 2 * std::sqrt(2.0) * 1.3) < 1e-3) << r;
    }
    // A bright nebula (style 0) small on screen: six dots of 1.3 pixels at five places; at half
    // the level 0.65 pixels.
    const uint8_t* nebula = catalogue.NGC(1976);
    canvas.sprites.clear();
    layer->DrawObject(50, 100, nebula, 400, 1.0);
    ASSERT_EQ(canvas.sprites.size(), 6u);
    EXPECT_FLOAT_EQ(canvas.sprites[0].size, 1.3f);
    canvas.sprites.clear();
    layer->DrawObject(50, 100, nebula, 400, 0.5);
    ASSERT_EQ(canvas.sprites.size(), 6u);
    EXPECT_FLOAT_EQ(canvas.sprites[0].size, 0.65f);
}

TEST_F(CustomLayerPixels, TheMagnitudeLimitHoldsOverTheWholeCatalogue)
{
    Aim(TCartesian(0, 0, 1), 170.0);
    RecordingCanvas canvas(*projector);
    auto layer = MakeLayer();
    layer->SetCanvas(&canvas);
    layer->SetFrameLimits(1000, 1000, FRect(-100000, -100000, 100000, 100000));
    TChunkGridTables tables;
    TCustomDI& item = *catalogue.handler->GetDataItem();
    item.GetGridTables(tables);
    EveryChunk chunker(item, tables);
    item.ForEachVisibleChunk(layer.get(), chunker, static_cast<ChunkAction>(&TCustomLayer::DrawChunkRecords),
        layer.get());
    ASSERT_FALSE(layer->drawn.empty());
    bool northAmerica = false;
    for (const auto& d : layer->drawn) {
        EXPECT_LE(d.magnitude, 1000) << int(d.type) << " " << d.number;
        northAmerica = northAmerica || (d.type == 0 && d.number == 7000);
    }
    EXPECT_TRUE(northAmerica);
    // A style switched off draws none of its objects.
    layer->drawn.clear();
    layer->GetCustomOptions().Category(5).SetImmediately(false);
    item.ForEachVisibleChunk(layer.get(), chunker, static_cast<ChunkAction>(&TCustomLayer::DrawChunkRecords),
        layer.get());
    for (const auto& d : layer->drawn)
        EXPECT_FALSE(d.type == 0 && d.number == 224);
}

// ---- Searches and selections ----

namespace {

class CustomLayerRecords : public ::testing::Test {
protected:
    std::vector<TSelection*> Find(const char* text, bool designation)
    {
        TCustomLayer layer(nullptr, catalogue.handler, catalogue.handler->GetDataItem());
        TSearchQuery query(LStr255(text), kMatchEquals, kAllLayersScope, 10);
        TArray<TSelection*> results;
        if (designation)
            layer.SearchNamesFallback(&query, results);
        else
            layer.SearchNames(&query, results);
        std::vector<TSelection*> found;
        for (int32_t i = 1; i <= results.GetCount(); ++i)
            found.push_back(results[i]);
        return found;
    }
    static std::vector<uint8_t> RecordOf(const TSelection* selection)
    {
        const auto* custom = dynamic_cast<const TCustomSelection*>(selection);
        return custom != nullptr ? std::vector<uint8_t>(custom->GetRecord(), custom->GetRecord() + 36)
                                 : std::vector<uint8_t>();
    }
    Catalogue catalogue;
};

} // namespace

TEST_F(CustomLayerRecords, NamesAndDesignationsFindTheSameRecord)
{
    const struct {
        const char* text;
        bool designation;
        int32_t ngc;
    } cases[] = {{"M 31", false, 224}, {"NGC 224", true, 224}, {"NGC 1976", true, 1976}, {"M 42", false, 1976},
        {"ngc 7000", true, 7000}};
    for (const auto& c : cases) {
        std::vector<TSelection*> found = Find(c.text, c.designation);
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(RecordOf(found[0]), std::vector<uint8_t>(catalogue.NGC(c.ngc), catalogue.NGC(c.ngc) + 36)) << c.text;
        LStr255 name;
        found[0]->GetName(name, nullptr);
        if (!c.designation) {
            EXPECT_EQ(name.ToStdString(), c.text);
        }
        delete found[0];
    }
    EXPECT_TRUE(Find("NO SUCH OBJECT", false).empty());
}

TEST_F(CustomLayerRecords, SelectionsSurviveStreamsAndValueLists)
{
    const uint8_t* m42 = catalogue.NGC(1976);
    TCustomSelection selection(catalogue.handler->GetDataItem(), m42, catalogue.handler->GetID(), 8000);
    LStr255 name;
    selection.GetName(name, nullptr);
    EXPECT_EQ(name.ToStdString(), "M 42");
    LStr255 designation;
    selection.GetCatalogueDesignation(designation);
    EXPECT_EQ(designation.ToStdString(), "NGC 1976");
    EXPECT_DOUBLE_EQ(selection.GetMagnitude(nullptr), 4.0);
    // Stream form: after the class code the base part, the layer id and the record.
    LHandleStream stream;
    selection.WriteStream(stream);
    EXPECT_EQ(stream.GetLength(), 4 + 4 + 4 + 36);
    stream.SetMarker(4, streamFrom_Start);
    TSelection* back = TCustomSelection::Make(&stream);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(selection));
    EXPECT_EQ(RecordOf(back), std::vector<uint8_t>(m42, m42 + 36));
    delete back;
    // Value-list form.
    TValueList list(true, 2);
    selection.WriteValueList(list, 1);
    TSelection::sRecordList = &list;
    TSelection::sRecordNumber = 1;
    back = TCustomSelection::Make(nullptr);
    TSelection::sRecordList = nullptr;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordOf(back), std::vector<uint8_t>(m42, m42 + 36));
    delete back;
    // A record copy in native order is put back into file order; a layer that is not installed
    // gives no selection.
    uint8_t swapped[36];
    std::memcpy(swapped, m42, 36);
    for (int field = 0; field < 8; ++field)
        std::reverse(swapped + 4 * field, swapped + 4 * field + 4);
    std::reverse(swapped + 34, swapped + 36);
    CustomRecordView::NormalizeToFileOrder(swapped);
    EXPECT_EQ(std::vector<uint8_t>(swapped, swapped + 36), std::vector<uint8_t>(m42, m42 + 36));
    LHandleStream orphan;
    TCustomSelection(catalogue.handler->GetDataItem(), m42, catalogue.handler->GetID(), 8000).WriteStream(orphan);
    TLHList::SetProgramList(nullptr);
    orphan.SetMarker(4, streamFrom_Start);
    EXPECT_EQ(TCustomSelection::Make(&orphan), nullptr);
    TLHList::SetProgramList(&catalogue.list);
}

TEST_F(CustomLayerRecords, OptionsRoundTripAndRefuseBadValues)
{
    TCustomOptions options(catalogue.handler->GetID(), 4000);
    options.SetDefaults();
    EXPECT_FALSE(options.GetEnabled().GetState());  // no image folder
    EXPECT_TRUE(options.Markers().GetState());
    EXPECT_EQ(options.GetOffset(), 500);
    EXPECT_EQ(options.GetPanelID(), 1114);
    options.Category(3).SetImmediately(false);
    options.Category(7).SetImmediately(false);
    options.SetObjectBrightness(40000);
    options.SetLabelLimit(25);
    options.SetOutlineColour(RGBColor{1, 2, 3});
    options.Pictures().SetImmediately(false);
    TValueList list(true, 2);
    options.WriteValueList(list);
    LStr255 letters;
    ASSERT_TRUE(list.GetString(options.MakeKey(TCustomOptions::kKeyList, 5), letters));
    EXPECT_EQ(letters.ToStdString(), std::string("yyynyyyn") + std::string(42, 'y'));
    TCustomOptions copy(catalogue.handler->GetID(), 4000);
    copy.SetDefaults();
    copy.ReadValueList(list);
    EXPECT_FALSE(copy.Category(3).GetState());
    EXPECT_FALSE(copy.Category(7).GetState());
    EXPECT_TRUE(copy.Category(4).GetState());
    EXPECT_EQ(copy.GetObjectBrightness(), 40000);
    EXPECT_EQ(copy.GetLabelLimit(), 25);
    EXPECT_EQ(copy.GetOutlineColour().blue, 3);
    EXPECT_FALSE(copy.Pictures().GetState());
    // Stream form.
    LHandleStream stream;
    options.WriteStream(stream, 30);
    stream.SetMarker(4, streamFrom_Start);  // after the class id
    TCustomOptions streamed(nullptr);
    streamed.SetDefaults();
    streamed.ReadStream(stream, 30);
    EXPECT_FALSE(streamed.Category(7).GetState());
    EXPECT_EQ(streamed.GetObjectBrightness(), 40000);
    EXPECT_EQ(streamed.GetLabelLimit(), 25);
    // Letters other than y and n leave a category as it was; values out of range are clamped;
    // a list without the presence key changes nothing.
    TValueList odd(true, 2);
    odd.SetBool(options.MakeKey(TOptions::kKeyList, 3), true, false);
    odd.SetString(options.MakeKey(TCustomOptions::kKeyList, 5), LStr255((std::string(50, '?') + "n").c_str()), false);
    odd.SetLong(options.MakeKey(TCustomOptions::kKeyList, 1), 99999999, false);
    copy.ReadValueList(odd);
    EXPECT_FALSE(copy.Category(3).GetState());
    EXPECT_TRUE(copy.Category(4).GetState());
    EXPECT_EQ(copy.GetObjectBrightness(), 65536);
    TValueList absent(true, 2);
    absent.SetLong(options.MakeKey(TCustomOptions::kKeyList, 1), 5, false);
    copy.ReadValueList(absent);
    EXPECT_EQ(copy.GetObjectBrightness(), 65536);
}

// ---- Outlines ----

TEST_F(CustomLayerPixels, AnOutlineTakesTheEllipsesPlace)
{
    const uint8_t* record = catalogue.NGC(1976);
    ASSERT_NE(record, nullptr);
    // An outline file of two outlines: M 42's square, and one of two points only (left out); a
    // point that is not a number is left out on its own.
    TValueList list(true, 2);
    list.SetString(LStr255("1 Name"), LStr255("M 42"), false);
    const char* points[] = {"83.3, -5.9, 1", "84.3, -5.9, 1", "nan, 3, 1", "84.3, -4.9, 1", "83.3, -4.9, 1"};
    for (int i = 0; i < 5; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "1 Point %04d", i + 1);
        list.SetString(LStr255(key), LStr255(points[i]), false);
    }
    list.SetString(LStr255("2 Name"), LStr255("M 43"), false);
    list.SetString(LStr255("2 Point 0001"), LStr255("84, -5, 1"), false);
    list.SetString(LStr255("2 Point 0002"), LStr255("84.1, -5, 1"), false);
    TObjectOutlinesCache cache;
    cache.Load(list);
    ASSERT_EQ(cache.CountOutlines(), 1);
    TObjectOutline* outline = cache.FindOutline(record, *catalogue.handler->GetDataItem());
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->CountPoints(), 4);
    EXPECT_EQ(outline->mOwnerRecord, record);
    const double diameter = outline->ComputeAngularDiameter(CustomRecordView(record).GetDirection());
    EXPECT_NEAR(diameter, 2 * 0.72 * kDeg, 0.1 * kDeg);
    EXPECT_EQ(outline->ComputeAngularDiameter(TCartesian(0, 0, 1)) >= diameter, true);  // never shrinks
    EXPECT_EQ(cache.FindOutline(catalogue.NGC(224), *catalogue.handler->GetDataItem()), nullptr);

    // Through the data item's outline file, the layer draws the outline instead of the ellipse.
    const std::string path = (std::filesystem::temp_directory_path() / "Deep-Sky Objects Outlines.txt").string();
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpecAllowMissing(path.c_str(), spec), noErr);
    ASSERT_EQ(list.WriteFile(spec), 0);
    catalogue.handler->GetDataItem()->LoadOutlines(spec);
    std::filesystem::remove(path);
    ASSERT_NE(catalogue.handler->GetDataItem()->GetOutlines(), nullptr);
    Aim(CustomRecordView(record).GetDirection(), 12.0);
    RecordingCanvas canvas(*projector);
    auto layer = MakeLayer();
    layer->SetCanvas(&canvas);
    layer->SetFrameLimits(1400, 1400, FRect(0, 0, drawertest::kHeight, drawertest::kWidth));
    layer->DrawChunkRecords(record, 36, layer.get());
    EXPECT_EQ(canvas.lines.size(), 4u);
    layer->GetCustomOptions().Outlines().SetImmediately(false);
    canvas.lines.clear();
    layer->DrawChunkRecords(record, 36, layer.get());
    EXPECT_GE(canvas.lines.size(), 24u);  // the ellipse again
}
