#pragma once
// One instant of the simulated world: a Julian date in Universal Time with Delta T (kept with
// every change) and the cached mean obliquity, nutation and frame matrices (refreshed lazily
// when the date has moved more than 0.05 day). Every change of the date goes through
// SetJulianDateAndNotify, which broadcasts 9700 and then 9701.

#include "math/TMatrix.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LBroadcaster.h"

#include <cstdint>

class LStream;
class TInfoTextTarget;
class TTimeSituation;
class TValueList;

// Time messages, in the order they go out.
constexpr MessageT msg_TimeChanging = 9700; // state derived from the date must be refreshed
constexpr MessageT msg_TimeChanged = 9701;  // the new state may be shown

constexpr double kJulianDateJ2000 = 2451545.0;

class TTime : public LBroadcaster
{
public:
    static constexpr OSType kClassID = FourCC("Time");

    TTime();
    // Reads the date (one big-endian double) after the class id its owner has read.
    explicit TTime(LStream& stream);
    ~TTime() override;

    virtual OSType GetClassID() const { return kClassID; }
    // The value-list form: key 10090/1 (the date, or the keyword of the present with an offset
    // in days, or of today's noon), 10090/17 (a local Julian date) and 10090/15 (a local clock
    // time); the situation being read supplies its time and location.
    virtual void ReadValueList(TValueList& list);
    virtual void WriteValueList(TValueList& list) const;
    // The stream form: the class id, then the date.
    virtual void ReadStream(LStream& stream, int32_t version);
    virtual void WriteStream(LStream& stream, int32_t version) const;
    // The present (universal time, whole seconds), limited to the allowed range.
    virtual void SetToNow(bool withRealTimeRate);
    // Called after each change of the date, before Delta T and the broadcasts.
    virtual void DateChanged();
    // The date line (showDate) and the Julian-date line (showJulianDate) of the info block.
    virtual void DrawInfoText(TInfoTextTarget& target, bool showJulianDate, bool showDate);

    double GetJulianDate() const { return mJulianDate; }
    // Limits the date to the allowed range, stores it with notification and resync, and answers
    // whether it was limited. A date that is not finite is refused: nothing changes (false).
    bool SetJulianDate(double julianDate);
    // The one place where the date changes (no limiting). Non-finite dates are refused.
    void SetJulianDateAndNotify(double julianDate, bool resync);
    // The reference date and clock from which a flowing time counts real time.
    void Resync();

    // Delta T in days; centuries of UT and of TT since J2000.
    double GetDeltaT() const { return mDeltaT; }
    void UpdateDeltaT();
    double GetCenturies() const { return (mJulianDate - kJulianDateJ2000) * (1.0 / 36525.0); }
    double GetCenturiesTT() const
    {
        return (mJulianDate + mDeltaT - kJulianDateJ2000) * (1.0 / 36525.0);
    }

    // Mean ecliptic of date to true equator of date (out' goes back).
    void GetEclipticMatrix(TMatrix& out);
    // True equator of date to J2000 (toJ2000) or back.
    void GetPrecessionMatrix(TMatrix& out, bool toJ2000);
    // The cached values of the current date (refreshed when stale), radians.
    double GetMeanObliquity();
    double GetNutationInLongitude();
    double GetNutationInObliquity();
    const TMatrix& GetNutationMatrix();

    // Refreshes obliquity, nutation, the nutation and ecliptic matrices; then the
    // precession-nutation matrix (which needs the former of the same date).
    void ComputeObliquityAndNutation();
    void ComputePrecession();

    // Posts an undoable change of the situation's date (with the time-change preference when
    // asked).
    static void PostSetTimeAction(TTimeSituation* situation, double julianDate,
                                  bool withPreference);

    double GetReferenceJulianDate() const { return mReferenceJulianDate; }
    double GetReferenceClock() const { return mReferenceClock; }
    double GetChangeClock() const { return mChangeClock; }

protected:
    double mReferenceJulianDate = kJulianDateJ2000;
    double mReferenceClock = 0.0; // microseconds
    double mChangeClock = 0.0;    // microseconds
    double mJulianDate = kJulianDateJ2000;
    double mDeltaT = 0.0; // days
    double mMeanObliquity = 0.0;
    double mNutationInObliquity = 0.0;
    double mNutationInLongitude = 0.0;
    double mEclipticCacheDate = 1e12;
    double mPrecessionCacheDate = 1e12;
    TMatrix mNutationMatrix;
    TMatrix mEclipticMatrix;
    TMatrix mPrecessionNutationMatrix;
};
