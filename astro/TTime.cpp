// The time object: date changes and their broadcasts, Delta T, the cached Earth orientation,
// the stream form and the info-block lines.

#include "astro/TTime.h"

#include "astro/AllowedDateRange.h"
#include "astro/DateTexts.h"
#include "astro/EarthOrientation.h"
#include "astro/InfoTextTarget.h"
#include "math/Calendar.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"

#include <cmath>

namespace {
constexpr double kCacheToleranceDays = 0.05;

// A stored date within the dates the program has data for, as the text form reads it; a date
// that is not a number is left out (the time keeps its date).
double StoredDate(LStream& stream)
{
    const double julianDate = stream.ReadDouble();
    double limited = julianDate;
    if (std::isfinite(julianDate))
        ClampToDataRange(julianDate, limited);
    return limited;
}
} // namespace

TTime::TTime() = default;

TTime::TTime(LStream& stream)
{
    SetJulianDateAndNotify(StoredDate(stream), true);
}

TTime::~TTime() = default;

void TTime::ReadStream(LStream& stream, int32_t /*version*/)
{
    SetJulianDateAndNotify(StoredDate(stream), true);
}

void TTime::WriteStream(LStream& stream, int32_t /*version*/) const
{
    stream.WriteSInt32(int32_t(GetClassID()));
    stream.WriteDouble(mJulianDate);
}

void TTime::SetToNow(bool /*withRealTimeRate*/)
{
    SetJulianDate(GetUTCClockJulian());
}

void TTime::DateChanged() {}

bool TTime::SetJulianDate(double julianDate)
{
    if (!std::isfinite(julianDate))
        return false;
    double limited;
    const bool wasLimited = ClampToDataRange(julianDate, limited);
    SetJulianDateAndNotify(limited, true);
    return wasLimited;
}

void TTime::SetJulianDateAndNotify(double julianDate, bool resync)
{
    if (!std::isfinite(julianDate))
        return;
    mChangeClock = GetMicroseconds();
    mJulianDate = julianDate;
    if (resync) {
        mReferenceJulianDate = mJulianDate;
        mReferenceClock = mChangeClock;
    }
    DateChanged();
    UpdateDeltaT();
    TMessage changing(msg_TimeChanging);
    BroadcastMessage(changing);
    TMessage changed(msg_TimeChanged);
    BroadcastMessage(changed);
}

void TTime::Resync()
{
    mReferenceJulianDate = mJulianDate;
    mReferenceClock = GetMicroseconds();
}

void TTime::UpdateDeltaT()
{
    mDeltaT = DeltaTSeconds(mJulianDate) * (1.0 / 86400.0);
}

void TTime::ComputeObliquityAndNutation()
{
    mMeanObliquity = ComputeMeanObliquity(GetCenturies());
    mEclipticCacheDate = mJulianDate;
    ComputeNutation(mJulianDate, mNutationInLongitude, mNutationInObliquity);
    mNutationMatrix =
        ComputeNutationMatrix(mMeanObliquity, mNutationInLongitude, mNutationInObliquity);
    mEclipticMatrix = TMatrix(mNutationMatrix, TMatrix(-mMeanObliquity, uint8_t(2)));
}

void TTime::ComputePrecession()
{
    const TMatrix toJ2000 = ComputePrecessionToJ2000(GetCenturies(), mMeanObliquity);
    TMatrix nutationTranspose;
    nutationTranspose.SetTranspose(mNutationMatrix);
    mPrecessionNutationMatrix = TMatrix(toJ2000, nutationTranspose);
    mPrecessionCacheDate = mJulianDate;
}

void TTime::GetEclipticMatrix(TMatrix& out)
{
    if (std::fabs(mEclipticCacheDate - mJulianDate) > kCacheToleranceDays)
        ComputeObliquityAndNutation();
    out = mEclipticMatrix;
}

void TTime::GetPrecessionMatrix(TMatrix& out, bool toJ2000)
{
    if (std::fabs(mPrecessionCacheDate - mJulianDate) > kCacheToleranceDays) {
        ComputeObliquityAndNutation();
        ComputePrecession();
    }
    if (toJ2000)
        out = mPrecessionNutationMatrix;
    else
        out.SetTranspose(mPrecessionNutationMatrix);
}

double TTime::GetMeanObliquity()
{
    TMatrix unused;
    GetEclipticMatrix(unused);
    return mMeanObliquity;
}

double TTime::GetNutationInLongitude()
{
    TMatrix unused;
    GetEclipticMatrix(unused);
    return mNutationInLongitude;
}

double TTime::GetNutationInObliquity()
{
    TMatrix unused;
    GetEclipticMatrix(unused);
    return mNutationInObliquity;
}

const TMatrix& TTime::GetNutationMatrix()
{
    TMatrix unused;
    GetEclipticMatrix(unused);
    return mNutationMatrix;
}

void TTime::DrawInfoText(TInfoTextTarget& target, bool showJulianDate, bool showDate)
{
    const double julianDate = mJulianDate;
    if (showDate) {
        SDateRec date;
        JulianToDate(julianDate, date);
        LStr255 line;
        FormatDateWithPattern(date, target.GetDatePattern(), line, kClockForm24Hour);
        target.DrawInfoLine(line);
    }
    if (showJulianDate) {
        LStr255 line = target.GetJulianDatePattern();
        line.ReplaceParameter(1, LStr255(julianDate, 1, 5));
        line.ReplaceParameter(2, LStr255(mDeltaT * 86400.0, 1, 1));
        target.DrawInfoLine(line);
    }
}
