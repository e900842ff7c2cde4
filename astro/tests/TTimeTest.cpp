// The time object: date changes and their messages, limits, the stream form, the caches and the
// info-block lines.

#include "astro/TTime.h"

#include "astro/AllowedDateRange.h"
#include "astro/EarthOrientation.h"
#include "astro/InfoTextTarget.h"
#include "astro/TDateFormat.h"
#include "astro/tests/AstroTestResources.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Records the messages and the date each one saw.
class MessageLog : public LListener
{
public:
    explicit MessageLog(TTime& time) : mTime(time) { time.AddListener(this); }
    void ListenToMessage(TMessage& message) override
    {
        mMessages.push_back(message.GetMessage());
        mDates.push_back(mTime.GetJulianDate());
        mDeltaTs.push_back(mTime.GetDeltaT());
    }
    TTime& mTime;
    std::vector<MessageT> mMessages;
    std::vector<double> mDates;
    std::vector<double> mDeltaTs;
};

class NarrowRange : public TDateRangeSource
{
public:
    double GetFirstAllowedDate() const override { return 2400000.0; }
    double GetLastAllowedDate() const override { return 2500000.0; }
};

void ExpectMatrixNear(const TMatrix& actual, const TMatrix& expected, double tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

TEST(Time, DefaultStateAndChangeMessages)
{
    TTime time;
    MessageLog log(time);
    EXPECT_EQ(time.GetJulianDate(), 2451545.0);
    EXPECT_TRUE(log.mMessages.empty());

    EXPECT_FALSE(time.SetJulianDate(2451545.0)); // unchanged dates still broadcast
    EXPECT_EQ(log.mMessages, (std::vector<MessageT>{9700, 9701}));
    EXPECT_NEAR(log.mDeltaTs[0] * 86400, 63.86, 0.0005); // in place before the messages
    EXPECT_EQ(time.GetReferenceJulianDate(), 2451545.0);

    const NarrowRange range;
    SetDateRangeSource(&range);
    EXPECT_TRUE(time.SetJulianDate(1000.0));
    EXPECT_EQ(time.GetJulianDate(), 2400000.0);
    EXPECT_EQ(log.mDates.back(), 2400000.0);
    EXPECT_FALSE(time.SetJulianDate(2400000.0)); // a bound itself is allowed
    SetDateRangeSource(nullptr);
    EXPECT_EQ(log.mMessages.size(), 6u);

    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(time.SetJulianDate(bad));
        time.SetJulianDateAndNotify(bad, true);
    }
    EXPECT_EQ(time.GetJulianDate(), 2400000.0);
    EXPECT_EQ(log.mMessages.size(), 6u);

    time.SetJulianDateAndNotify(2460000.25, false);
    EXPECT_EQ(time.GetReferenceJulianDate(), 2400000.0); // no resync asked
    EXPECT_NEAR((time.GetCenturiesTT() - time.GetCenturies()) * 36525, time.GetDeltaT(), 1e-9);
}

TEST(Time, StreamRoundTrip)
{
    TTime time;
    time.SetJulianDate(2451545.123456789);
    unsigned char bytes[32] = {};
    LDataStream out(bytes, sizeof bytes);
    time.WriteStream(out, 0);
    EXPECT_EQ(out.GetMarker(), 12);
    EXPECT_EQ(std::memcmp(bytes, "Time", 4), 0);

    LDataStream in(bytes, sizeof bytes);
    EXPECT_EQ(in.ReadSInt32(), int32_t(FourCC("Time")));
    TTime copy(in);
    EXPECT_EQ(copy.GetJulianDate(), time.GetJulianDate()); // bit for bit
    EXPECT_EQ(copy.GetReferenceJulianDate(), time.GetJulianDate());
}

TEST(Time, CachesFollowTheDateLazily)
{
    TTime time;
    time.SetJulianDate(2451545.0);
    TMatrix first, second, back;
    time.GetPrecessionMatrix(first, true);
    TMatrix nutationTranspose;
    nutationTranspose.SetTranspose(time.GetNutationMatrix());
    ExpectMatrixNear(first, nutationTranspose, 1e-15); // no precession at J2000

    time.SetJulianDate(2451545.04);
    time.GetPrecessionMatrix(second, true);
    ExpectMatrixNear(second, first, 0);
    time.SetJulianDate(2451545.06);
    time.GetPrecessionMatrix(second, true);
    EXPECT_NE(second.m[1], first.m[1]);

    time.GetPrecessionMatrix(back, false);
    TMatrix transposed;
    transposed.SetTranspose(second);
    ExpectMatrixNear(back, transposed, 0);

    // The 1987 April 10 values through the object.
    time.SetJulianDate(2446895.5);
    EXPECT_NEAR(time.GetNutationInLongitude() / 4.84813681109536e-06, -3.788, 0.0005);
    EXPECT_NEAR(time.GetNutationInObliquity() / 4.84813681109536e-06, 9.442, 0.0005);
    TMatrix ecliptic;
    time.GetEclipticMatrix(ecliptic);
    const TMatrix expected(time.GetNutationMatrix(), TMatrix(-time.GetMeanObliquity(), uint8_t(2)));
    ExpectMatrixNear(ecliptic, expected, 0);
}

TEST(Time, MatricesAreUsableBeforeAnyDate)
{
    TTime time;
    time.SetJulianDateAndNotify(std::numeric_limits<double>::quiet_NaN(), true);
    TMatrix out;
    time.GetPrecessionMatrix(out, true);
    for (double element : out.m)
        EXPECT_TRUE(std::isfinite(element));
}

class LineSink : public TInfoTextTarget
{
public:
    const LString& GetDatePattern() const override { return mDatePattern; }
    const LString& GetJulianDatePattern() const override { return mJulianPattern; }
    const LString& GetLineText(int) const override { return mDatePattern; }
    bool ShowsInfoLine(InfoLine) const override { return false; }
    void DrawInfoLine(const LString& line) override { mLines.push_back(line.ToStdString()); }
    LStr255 mDatePattern{"YYYY-MM-DD hh:mm:ss pp"};
    LStr255 mJulianPattern{"JD @1, delta T @2 s"};
    std::vector<std::string> mLines;
};

TEST(Time, InfoLines)
{
    astro_test::ResourceScope resources;
    TDateFormat format{TDateFormat::DefaultsTag{}}; // no leading zeros on days and months
    format.BuildPatterns();
    TDateFormat::Install(format);
    TTime time;
    time.SetJulianDate(2451545.0);
    LineSink sink;
    time.DrawInfoText(sink, true, true);
    ASSERT_EQ(sink.mLines.size(), 2u);
    EXPECT_EQ(sink.mLines[1], "JD 2451545.00000, delta T 63.9 s");
    EXPECT_EQ(sink.mLines[0], "2000-1-1 12:00:00 UT"); // universal time on the 24-hour clock
    sink.mLines.clear();
    sink.mJulianPattern = LStr255("no markers");
    time.DrawInfoText(sink, true, false);
    EXPECT_EQ(sink.mLines, (std::vector<std::string>{"no markers"}));
}

} // namespace
