// The frame converter: round trips between every pair of frames in every mode, the constant
// frames, lazy rebuilds and the orientation messages.

#include "astro/TLocalizer.h"

#include "astro/LocalizerSituation.h"
#include "astro/TTime.h"
#include "math/AngleMath.h"
#include "math/TPolar.h"
#include "astro/tests/AstroTestResources.h"
#include "foundation/valuelist/TValueList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A situation with a time, an observer at a latitude whose horizon turns with the date, and a
// broadcaster that passes on the time messages as the real one does.
class FakeSituation : public TLocalizerSituation, public LListener
{
public:
    FakeSituation() { mTime.AddListener(this); }

    TTime& GetTime() override { return mTime; }
    void GetOrientationMatrix(TMatrix& out) override
    {
        const double siderealAngle =
            NormalizeAngle(4.894961 + 6.300388 * (mTime.GetJulianDate() - 2451545.0));
        const TMatrix turn(siderealAngle + mLongitude, uint8_t(0));
        const TMatrix tilt(mLatitude - nc::kHalfPi, uint8_t(1));
        out = TMatrix(tilt, turn);
    }
    bool IsInSpaceView() const override { return mSpaceView; }
    void SetHorizonEditMode(bool on) override { mHorizonEditCalls.push_back(on); }
    void ApplyValuesUndoable(std::unique_ptr<TValueList> values, int16_t listId,
                             int16_t item) override
    {
        int32_t command = 0;
        values->GetLongRes(10087, 1, command);
        mPosted.push_back(command);
        mUndoTexts.push_back(listId * 1000 + item);
    }
    int32_t GetOrientationPreference() const override { return mPreference; }
    LBroadcaster& GetBroadcaster() override { return mBroadcaster; }

    void ListenToMessage(TMessage& message) override
    {
        if (message.GetMessage() == msg_TimeChanging)
            mBroadcaster.BroadcastMessage(message);
    }
    void MoveObserver(double latitude, double longitude)
    {
        mLatitude = latitude;
        mLongitude = longitude;
        mBroadcaster.BroadcastMessage(msg_LocationChanged);
    }

    TTime mTime;
    LBroadcaster mBroadcaster;
    double mLatitude = 0.8;
    double mLongitude = 0.1;
    bool mSpaceView = false;
    int32_t mPreference = cmd_OrientLocal;
    std::vector<bool> mHorizonEditCalls;
    std::vector<int32_t> mPosted;
    std::vector<int32_t> mUndoTexts;
};

class MessageLog : public LListener
{
public:
    void ListenToMessage(TMessage& message) override { mMessages.push_back(message.GetMessage()); }
    std::vector<MessageT> mMessages;
};

void ExpectVectorNear(const TCartesian& a, const TCartesian& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

constexpr int32_t kModes[] = {cmd_OrientLocal, cmd_OrientEquatorial, cmd_OrientEcliptic,
                              cmd_OrientGalactic, cmd_OrientSupergalactic};

TEST(Localizer, RoundTripsBetweenEveryPairInEveryMode)
{
    FakeSituation situation;
    situation.mTime.SetJulianDate(2460000.3);
    TLocalizer localizer(&situation);
    const TCartesian start = [] {
        TCartesian v{0.3, -0.7, 0.5};
        v.Normalize();
        return v;
    }();
    for (int32_t mode : kModes) {
        localizer.SetOrientationMode(mode);
        const int32_t base = localizer.GetOrientationFrame();
        for (int32_t from = 1; from <= 7; ++from) {
            for (int32_t to = 1; to <= 7; ++to) {
                TCartesian there, back;
                localizer.ConvertVector(from, to, start, there);
                localizer.ConvertVector(to, from, there, back);
                ExpectVectorNear(back, start, 1e-12);
                EXPECT_NEAR(there.Length(), 1.0, 1e-12);
                if (from == to)
                    ExpectVectorNear(there, start, 1e-12);
            }
            TCartesian viaBase, viaSix;
            localizer.ConvertVector(from, base, start, viaBase);
            localizer.ConvertVector(from, kFrameBase, start, viaSix);
            ExpectVectorNear(viaBase, viaSix, 1e-15);

            TMatrix m;
            localizer.GetFrameMatrix(from, m);
            TMatrix t;
            t.SetTranspose(m);
            const TMatrix product(m, t);
            for (int i = 0; i < 9; ++i)
                EXPECT_NEAR(product.m[i], kIdentityMatrix.m[i], 1e-14);
        }
        TMatrix baseMatrix;
        localizer.GetFrameMatrix(base, baseMatrix);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(baseMatrix.m[i], kIdentityMatrix.m[i]);
    }
}

TEST(Localizer, ConstantAndChangingFrames)
{
    FakeSituation situation;
    situation.mTime.SetJulianDate(2451545.0);
    TLocalizer localizer(&situation);

    TCartesian pole;
    localizer.ConvertVector(kFrameGalactic, kFrameJ2000, {0, 0, 1}, pole);
    const TPolar p(pole);
    EXPECT_NEAR(p.longitude * nc::kDegreesPerRadian, 192.86, 0.01);
    EXPECT_NEAR(p.latitude * nc::kDegreesPerRadian, 27.13, 0.01);

    const TCartesian v{0.6, 0.0, 0.8};
    TCartesian galactic1, ofDate1, local1;
    localizer.ConvertVector(kFrameJ2000, kFrameGalactic, v, galactic1);
    localizer.ConvertVector(kFrameJ2000, kFrameOfDate, v, ofDate1);
    localizer.ConvertVector(kFrameJ2000, kFrameLocal, v, local1);

    situation.MoveObserver(-0.3, 2.0);
    TCartesian galactic2, ofDate2, local2;
    localizer.ConvertVector(kFrameJ2000, kFrameGalactic, v, galactic2);
    localizer.ConvertVector(kFrameJ2000, kFrameOfDate, v, ofDate2);
    localizer.ConvertVector(kFrameJ2000, kFrameLocal, v, local2);
    ExpectVectorNear(galactic2, galactic1, 1e-15);
    ExpectVectorNear(ofDate2, ofDate1, 1e-15);
    EXPECT_GT(AngleBetween(local1, local2, false), 0.1);

    situation.mTime.SetJulianDate(2451545.0 + 36525.0); // a century on
    localizer.ConvertVector(kFrameJ2000, kFrameGalactic, v, galactic2);
    localizer.ConvertVector(kFrameJ2000, kFrameOfDate, v, ofDate2);
    ExpectVectorNear(galactic2, galactic1, 1e-15);
    EXPECT_GT(AngleBetween(ofDate1, ofDate2, false), 0.005); // about 1.4 degrees of precession
}

TEST(Localizer, RebuildsOnceAfterAChange)
{
    FakeSituation situation;
    TLocalizer localizer(&situation);
    MessageLog log;
    localizer.AddListener(&log);
    const int32_t count = localizer.GetChangeCount();
    situation.mTime.SetJulianDate(2455000.0);
    EXPECT_EQ(localizer.GetChangeCount(), count + 1);
    TCartesian out;
    localizer.ConvertVector(kFrameJ2000, kFrameLocal, {1, 0, 0}, out);
    localizer.ConvertVector(kFrameJ2000, kFrameLocal, {0, 1, 0}, out);
    EXPECT_EQ(log.mMessages, (std::vector<MessageT>{msg_FramesInvalidated, msg_FramesRebuilt}));
}

// Converts while it hears of a rebuild; must not start another one.
class ConvertingListener : public LListener
{
public:
    explicit ConvertingListener(TLocalizer& localizer) : mLocalizer(localizer) {}
    void ListenToMessage(TMessage& message) override
    {
        if (message.GetMessage() != msg_FramesRebuilt)
            return;
        ++mRebuilds;
        TCartesian out;
        mLocalizer.ConvertVector(kFrameJ2000, kFrameEcliptic, {1, 0, 0}, out);
    }
    TLocalizer& mLocalizer;
    int mRebuilds = 0;
};

TEST(Localizer, ListenerMayConvertDuringARebuild)
{
    FakeSituation situation;
    TLocalizer localizer(&situation);
    ConvertingListener listener(localizer);
    localizer.AddListener(&listener);
    TCartesian out;
    localizer.FromFrame(kFrameJ2000, {1, 0, 0}, out);
    EXPECT_EQ(listener.mRebuilds, 1);
}

TEST(Localizer, OrientationMessagesAndHorizonEditing)
{
    FakeSituation situation;
    TLocalizer localizer(&situation);
    MessageLog log;
    localizer.AddListener(&log);
    localizer.SetOrientationMode(cmd_OrientLocal);
    EXPECT_TRUE(log.mMessages.empty());

    localizer.SetOrientationMode(cmd_OrientEquatorial);
    EXPECT_EQ(log.mMessages, (std::vector<MessageT>{msg_OrientationChanging, msg_FramesInvalidated,
                                                    msg_OrientationChanged}));
    EXPECT_EQ(situation.mHorizonEditCalls, (std::vector<bool>{false}));
    localizer.SetOrientationMode(cmd_OrientLocal);
    EXPECT_EQ(situation.mHorizonEditCalls.size(), 1u);

    astro_test::ResourceScope resources; // the settings key is an item of a string list
    TMessage command(cmd_OrientGalactic);
    situation.mBroadcaster.BroadcastMessage(command);
    EXPECT_EQ(situation.mPosted, (std::vector<int32_t>{cmd_OrientGalactic}));
    EXPECT_EQ(situation.mUndoTexts, (std::vector<int32_t>{11000 * 1000 + 74}));
    EXPECT_EQ(localizer.GetOrientationMode(), cmd_OrientLocal); // changes when applied

    localizer.SetOrientationMode(1234);
    EXPECT_EQ(localizer.GetOrientationFrame(), kFrameLocal);
    EXPECT_EQ(localizer.GetOrientationMode(), cmd_OrientLocal);
}

TEST(Localizer, BadFramesAndNoSituation)
{
    TLocalizer localizer(nullptr);
    EXPECT_TRUE(localizer.IsNotInSpaceView());
    TCartesian out{9, 9, 9};
    localizer.ConvertVector(0, 4, {1, 0, 0}, out);
    localizer.ConvertVector(4, 8, {1, 0, 0}, out);
    localizer.ToFrame(-1, {1, 0, 0}, out);
    EXPECT_EQ(out, TCartesian(9, 9, 9));
    TMatrix m(2, 0, 0, 0, 2, 0, 0, 0, 2);
    localizer.GetFrameMatrix(9, m);
    EXPECT_EQ(m.m[0], 2.0);

    TCartesian many[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    localizer.ConvertVectors(kFrameGalactic, kFrameJ2000, many, many, 3);
    TMatrix galactic;
    localizer.GetFrameMatrix(kFrameGalactic, galactic);
    EXPECT_NEAR(many[0].x, kGalacticMatrix.m[0], 1e-8); // the exact rotation of the constant
    EXPECT_NEAR(many[2].z, kGalacticMatrix.m[8], 1e-8);
    EXPECT_NEAR(many[0].x, galactic.m[0], 1e-15);

    FakeSituation situation;
    situation.mSpaceView = true;
    situation.mPreference = cmd_OrientEcliptic;
    const TLocalizer inSpace(&situation);
    EXPECT_FALSE(inSpace.IsNotInSpaceView());
    EXPECT_EQ(inSpace.GetOrientationMode(), cmd_OrientEcliptic);
}

TEST(Localizer, SupergalacticIsAnExactRotation)
{
    TMatrix s;
    GetSupergalacticMatrix(s);
    TMatrix t;
    t.SetTranspose(s);
    const TMatrix product(s, t);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(product.m[i], kIdentityMatrix.m[i], 1e-15);
    TCartesian pole;
    pole.SetRotated(s, {0, 0, 1});
    const TPolar p(pole);
    EXPECT_NEAR(p.longitude * nc::kDegreesPerRadian, 283.754, 0.001);
    EXPECT_NEAR(p.latitude * nc::kDegreesPerRadian, 15.709, 0.001);
}

} // namespace
