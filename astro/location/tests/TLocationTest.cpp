// The observer location base: reference counting, the lazy update, the situation hand-over,
// associations and the name's stream forms.

#include "astro/location/tests/LocationTestSupport.h"

#include "astro/location/TLocationAtom.h"
#include "astro/location/TInfoAtomComparator.h"
#include "foundation/streams/LHandleStream.h"
#include "math/Calendar.h"

#include <vector>

using namespace location_test;

namespace {

// The least concrete location: a point that keeps whatever position it is given.
class PointLocation : public TLocation
{
public:
    PointLocation() = default;
    explicit PointLocation(LStream& stream) : TLocation(stream) {}
    TLocation* Clone() const override { return new PointLocation(*this); }
    bool AcceptsValueList(TValueList&) override { return true; }
    bool IsEqual(TLocation*) override { return false; }
    bool IsNearlyEqual(TLocation*) override { return false; }
    TSelection* NewSelection() override { return nullptr; }
    void GetReferenceToViewMatrix(TLocationView*, TMatrix&) override {}
    void GetUpDirection(TCartesian&) override {}
    void SetUpDirection(const TCartesian&) override {}
    void GetReferencePoint(TCartesian&, int32_t&) override {}
    void ComputePosition(TCartesian& out) override
    {
        ++mPositionCount;
        out = TCartesian(2.0, 0.0, 0.0);
        mDistance = 2.0;
    }
    void SetElevation(double, bool) override {}
    double GetElevation() override { return 0.0; }
    void ClampElevation(double&) override {}
    void ComputeOrientation() override { ++mOrientationCount; }
    OSType GetClassID() const override { return FourCC("StLo"); }

    int mPositionCount = 0;
    int mOrientationCount = 0;
};

class Tie : public TLocationAssociationMixin
{
};

std::vector<uint8_t> StreamBytes(LHandleStream& stream)
{
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

using LocationBase = LocationWorld;

} // namespace

TEST_F(LocationBase, NewLocationAndItsReferenceCount)
{
    class Base : public PointLocation
    {
    public:
        OSType GetClassID() const override { return TLocation::GetClassID(); }
    };
    auto* location = new Base;
    EXPECT_EQ(location->GetRetainCount(), 1);
    EXPECT_EQ(location->GetCustomName().Length(), 0);
    EXPECT_EQ(location->GetKind(), kLocationKindNone);
    EXPECT_TRUE(location->NeedsUpdate());
    EXPECT_EQ(location->GetTimeZoneSeconds(), 0);
    EXPECT_EQ(location->GetSituation(), nullptr);
    EXPECT_EQ(location->GetClassID(), FourCC("none"));
    EXPECT_EQ(location->GetPanelID(), kNoPanel);
    TMatrix orientation;
    location->GetOrientationMatrix(orientation);
    EXPECT_TRUE(orientation.IsClose(TMatrix(0.0, uint8_t(0))));

    // Without a situation nothing is computed: the stored vector comes back for any frame and
    // the mark stays.
    for (int32_t frame : {kFrameJ2000, kFrameLocal}) {
        TCartesian position;
        location->GetPosition(frame, position);
        EXPECT_EQ(position, TCartesian(0.0, 0.0, 1.0));
    }
    EXPECT_DOUBLE_EQ(location->GetDistance(), 1.0);
    EXPECT_TRUE(location->NeedsUpdate());
    EXPECT_EQ(location->mPositionCount, 0);

    // 1 January 2000, 12:00 without a situation.
    SDateRec date;
    location->GetLocalDate(date);
    EXPECT_EQ(date.year, 2000);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 12);
    EXPECT_DOUBLE_EQ(location->GetLocalJulianDate(), 2451545.0);

    location->Retain();
    location->Retain();
    location->Release();
    EXPECT_EQ(location->GetRetainCount(), 2);
    location->Release();
    MessageLog log;
    location->AddListener(&log);
    location->Release(); // the last reference: deleted at once
    EXPECT_EQ(log.Count(msg_LocationDying), 1);
}

TEST_F(LocationBase, TimeZoneMessageOnlyOnChange)
{
    PointLocation location;
    MessageLog log;
    location.AddListener(&log);
    location.SetTimeZoneSeconds(0);
    EXPECT_EQ(log.Count(msg_TimeZoneChanged), 0);
    location.SetTimeZoneSeconds(3600);
    location.SetTimeZoneSeconds(3600);
    EXPECT_EQ(log.Count(msg_TimeZoneChanged), 1);
    EXPECT_EQ(location.GetTimeZoneSeconds(), 3600);
}

TEST_F(LocationBase, DestroyedLocationUntiesItsAssociations)
{
    Tie first, second, moved;
    auto* location = new PointLocation;
    auto* other = new PointLocation;
    first.SetLocation(location);
    first.SetLocation(location); // tied once only
    second.SetLocation(location);
    moved.SetLocation(location);
    moved.SetLocation(other);
    EXPECT_EQ(location->CountAssociations(), 2);
    EXPECT_EQ(other->CountAssociations(), 1);

    MessageLog log;
    location->AddListener(&log);
    location->Release();
    EXPECT_EQ(first.GetLocation(), nullptr);
    EXPECT_EQ(second.GetLocation(), nullptr);
    EXPECT_EQ(moved.GetLocation(), other);
    EXPECT_EQ(log.Count(msg_LocationDying), 1);
    other->Release();
    EXPECT_EQ(moved.GetLocation(), nullptr);
}

// One time step marks the location once; the next read runs the cycle (three invalidations of
// the frame converter) and every further read is served from what was computed.
TEST_F(LocationBase, LazyUpdateAfterOneTimeStep)
{
    auto* location = new PointLocation;
    mSituation.SetLocation(location);
    location->GetDistance();
    const int positions = location->mPositionCount;

    mSituation.mTime.SetJulianDate(2451600.0);
    EXPECT_TRUE(location->NeedsUpdate());
    const int32_t before = mSituation.mLocalizer.GetChangeCount();
    EXPECT_DOUBLE_EQ(location->GetDistance(), 2.0);
    EXPECT_EQ(mSituation.mLocalizer.GetChangeCount() - before, 3);
    EXPECT_EQ(location->mPositionCount, positions + 1);

    const int orientations = location->mOrientationCount;
    TCartesian position;
    TMatrix orientation;
    for (int i = 0; i < 5; ++i) {
        location->GetPosition(kFrameJ2000, position);
        location->GetOrientationMatrix(orientation);
    }
    EXPECT_EQ(location->mPositionCount, positions + 1);
    EXPECT_EQ(location->mOrientationCount, orientations);
    EXPECT_EQ(mSituation.mLocalizer.GetChangeCount() - before, 3);
}

// The situation that still names the location is asked to drop it; in either order of the
// situation's own steps the location survives the release it triggers and no call recurses.
TEST_F(LocationBase, SituationHandOverInBothOrders)
{
    for (bool callBackFirst : {false, true}) {
        FakeSituation other;
        mSituation.mCallBackFirst = callBackFirst;
        auto* location = new PointLocation;
        mSituation.SetLocation(location);
        location->Retain(); // the reference the new situation takes over
        mSituation.mSetLocationCalls = 0;
        location->SetSituation(&other);
        EXPECT_EQ(mSituation.GetLocation(), nullptr) << callBackFirst;
        EXPECT_LE(mSituation.mSetLocationCalls, 2) << callBackFirst;
        EXPECT_EQ(location->GetSituation(), &other);
        EXPECT_TRUE(mSituation.GetBroadcaster().CountListeners() == 0 ||
                    !mSituation.GetBroadcaster().HasListener(location));
        EXPECT_TRUE(other.GetBroadcaster().HasListener(location));
        EXPECT_EQ(location->GetRetainCount(), 1);
        location->SetSituation(nullptr);
        location->Release();
        mSituation.mCallBackFirst = false;
    }
}

TEST_F(LocationBase, NameInEveryStreamVersion)
{
    PointLocation location;
    location.SetName(LStr255("Home"));
    {
        LHandleStream stream;
        location.WriteToStream(stream, 33);
        const std::vector<uint8_t> expected = {0x53, 0x74, 0x4C, 0x6F, 4, 'H', 'o', 'm', 'e'};
        EXPECT_EQ(StreamBytes(stream), expected);
    }
    {
        LHandleStream stream;
        location.WriteToStream(stream, 20);
        std::vector<uint8_t> expected = {0x53, 0x74, 0x4C, 0x6F, 'H', 'o', 'm', 'e'};
        expected.resize(4 + 32, 0);
        EXPECT_EQ(StreamBytes(stream), expected);
    }
    // 32 name bytes without a zero give a 32-character name; a longer name is written with 31.
    {
        LHandleStream stream;
        const std::string full(32, 'x');
        stream.WriteBlock(full.data(), 32);
        stream.SetMarker(0, streamFrom_Start);
        gStreamVersion = 20;
        PointLocation read(stream);
        EXPECT_EQ(read.GetCustomName().Length(), 32);

        LHandleStream written;
        read.WriteToStream(written, 20);
        const std::vector<uint8_t> bytes = StreamBytes(written);
        EXPECT_EQ(bytes[4 + 30], 'x');
        EXPECT_EQ(bytes[4 + 31], 0);
    }
}

TEST_F(LocationBase, NameKeysOfTheValueList)
{
    PointLocation location;
    location.SetName(LStr255("Home"));
    TValueList list;
    location.WriteToValueList(list);
    LStr255 name, description;
    EXPECT_TRUE(list.GetStringRes(kLocationKeyList, 5, name));
    EXPECT_TRUE(list.GetStringRes(kLocationKeyList, 26, description));
    EXPECT_EQ(name, LStr255("Home"));
    EXPECT_EQ(description, LStr255("Home"));

    PointLocation other;
    TValueList empty;
    EXPECT_FALSE(other.ReadFromValueList(empty));
    EXPECT_TRUE(other.ReadFromValueList(list));
    EXPECT_EQ(other.GetCustomName(), LStr255("Home"));
}

TEST_F(LocationBase, InformationRows)
{
    struct Case
    {
        bool advanced;
        std::vector<int32_t> codes;
    };
    const Case cases[] = {{false, {7000}},
                          {true, {7000, 7100, 7110, 7120, 7200, 7210, 7220}}};
    for (const Case& c : cases) {
        mEdition.mAdvanced = c.advanced;
        PointLocation location;
        TArray<TInfoAtom*> rows;
        location.BuildInfoAtoms(&mSituation, rows);
        std::vector<int32_t> codes;
        for (int32_t i = 1; i <= rows.GetCount(); ++i) {
            codes.push_back(rows[i]->GetCode());
            EXPECT_EQ(rows[i]->GetGroup(), 9);
            EXPECT_TRUE(rows[i]->IsLive());
            LStr255 label;
            rows[i]->GetLabel(label);
            EXPECT_GT(label.Length(), 0) << rows[i]->GetCode();
        }
        EXPECT_EQ(codes, c.codes);
        for (int32_t i = 1; i <= rows.GetCount(); ++i)
            delete rows[i];
    }

    LStr255 untouched("kept");
    PointLocation location;
    location.GetInfoText(7300, untouched);
    EXPECT_EQ(untouched, LStr255("kept"));
}

// A row outlives the location it shows: it answers an empty text instead of reaching it.
TEST_F(LocationBase, RowOutlivingItsLocation)
{
    mEdition.mAdvanced = false;
    auto* location = new PointLocation;
    location->SetName(LStr255("Home"));
    TArray<TInfoAtom*> rows;
    location->BuildInfoAtoms(nullptr, rows);
    ASSERT_EQ(rows.GetCount(), 1);
    LStr255 text;
    rows[1]->GetValueText(text);
    EXPECT_EQ(text, LStr255("Home"));
    location->Release();
    text = "stale";
    rows[1]->GetValueText(text);
    EXPECT_EQ(text.Length(), 0);
    delete rows[1];
}

TEST_F(LocationBase, RowsSortByCode)
{
    TInfoAtom a(7200, 9, LStr255("a")), b(7000, 9, LStr255("b"));
    TInfoAtomComparator comparator;
    const TInfoAtom* pa = &a;
    const TInfoAtom* pb = &b;
    EXPECT_GT(comparator.Compare(&pa, &pb, sizeof pa, sizeof pb), 0);
    EXPECT_LT(comparator.Compare(&pb, &pa, sizeof pa, sizeof pb), 0);
}

// The marker texture is loaded only from a file that was found: without one it stays unloaded.
TEST_F(LocationBase, MarkerTextureNeedsItsFile)
{
    class Textures : public TLocationTextures
    {
    public:
        TTextureHandle* LoadTexture(const FSSpec&) override
        {
            ++mLoads;
            return nullptr;
        }
        void ReloadTexture(TTextureHandle*) override { ++mReloads; }
        int mLoads = 0;
        int mReloads = 0;
    };
    Textures textures;
    location_services::SetTextures(&textures);
    PointLocation location;
    // The data folder of a test run holds no marker picture.
    EXPECT_EQ(location.GetLocationTexture(), nullptr);
    EXPECT_EQ(location.GetLocationTexture(), nullptr);
    EXPECT_EQ(textures.mLoads, 0);
    EXPECT_EQ(textures.mReloads, 0);
    location_services::SetTextures(nullptr);
}
