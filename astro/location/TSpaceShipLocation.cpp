// The spaceship's flight: its turn rates with their step counters, its speed and thrust, the
// move along its forward direction in situation time, and its place among the periodicals.

#include "astro/location/TSpaceShipLocation.h"

#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "astro/location/FlightBindings.h"
#include "astro/location/LocationRecords.h"
#include "astro/location/LocationServices.h"
#include "astro/location/LocationSituation.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"

#include <cmath>
#include <cstring>

bool gShowFlightHelp = true;

namespace {

constexpr int16_t kSpacecraftKindItem = 3;
constexpr int16_t kTexts = 10143;
constexpr int16_t kShipNameItem = 9;
constexpr int16_t kFirstHelpItem = 11;
constexpr int16_t kFileNames = 10142;
constexpr int16_t kImageNames = 10174;
constexpr int16_t kTexturesFolderItem = 2;
constexpr int32_t kPanel = 2035;
constexpr double kSpeedStepBase = 0.03;
constexpr double kSpeedStepSlope = 0.0005;
constexpr double kThrustRise = 1.0;
constexpr double kThrustFall = 2.0;
constexpr double kThrustLimit = 100.0;
constexpr double kRollThreshold = 0.2;
const double kSpeedGaugeScale = 1.0 / std::log10(TSpaceShipLocation::kMaximumSpeed);

enum { kNoCommand = 0, kPositive = 1, kNegative = -1 };

double Clamped(double value, double low, double high)
{
    return value < low ? low : value > high ? high : value;
}

bool SameBytes(const LString& a, const LString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.Chars(), b.Chars(), a.Length()) == 0;
}

bool Down(int16_t key) { return key > 0 && IsKeyDown(key); }

} // namespace

TSpaceShipLocation::TSpaceShipLocation() : LPeriodical(true)
{
    TSpaceShipLocation::SetDefaults();
}

TSpaceShipLocation::TSpaceShipLocation(const TSpaceShipLocation& source)
    : TStationaryLocation(source), LPeriodical(false)
{
    TSpaceShipLocation::SetDefaults();
    mSpeed = source.mSpeed;
    mYawRate = source.mYawRate;
    mPitchRate = source.mPitchRate;
    mRollRate = source.mRollRate;
    mYawSteps = source.mYawSteps;
    mPitchSteps = source.mPitchSteps;
    mRollSteps = source.mRollSteps;
}

TSpaceShipLocation::TSpaceShipLocation(LStream& stream) : TStationaryLocation(stream), LPeriodical(false)
{
    TSpaceShipLocation::SetDefaults();
}

// The periodical part leaves the idlers and repeaters and stops its timer as it goes.
TSpaceShipLocation::~TSpaceShipLocation() = default;

OSType TSpaceShipLocation::GetClassID() const { return kClassID; }

TLocation* TSpaceShipLocation::Clone() const { return new TSpaceShipLocation(*this); }

bool TSpaceShipLocation::AcceptsValueList(TValueList& list)
{
    LStr255 kind;
    if (!LocationKindOf(list, kind))
        return true;
    return SameBytes(kind, LStr255(kLocationKeyList, kSpacecraftKindItem));
}

void TSpaceShipLocation::DrawHUD(void* scene)
{
    if (TSpaceshipHost* host = location_services::GetSpaceshipHost())
        host->DrawDisplay(*this, scene);
}

bool TSpaceShipLocation::GetTargetAreas(void* scene, void* outBox, void* outFrame)
{
    TSpaceshipHost* host = location_services::GetSpaceshipHost();
    return host != nullptr && mControlZone && host->GetTargetAreas(*this, scene, outBox, outFrame);
}

void TSpaceShipLocation::GetName(LString& outName, bool) { outName = LStr255(kTexts, kShipNameItem); }

void TSpaceShipLocation::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() == msg_TimeChanged)
        MoveAlong();
    TStationaryLocation::ListenToMessage(message);
}

void TSpaceShipLocation::SetSituation(TLocationSituation* situation)
{
    if (situation == nullptr) {
        RemoveFromIdlers();
        RemoveFromRepeaters();
    }
    TStationaryLocation::SetSituation(situation);
    if (mSituation != nullptr)
        mLastMoveDate = mSituation->GetTime().GetJulianDate();
}

void TSpaceShipLocation::ComputeOrientation() {}

int32_t TSpaceShipLocation::GetPanelID() { return kPanel; }

void TSpaceShipLocation::SetDefaults()
{
    mKind = kLocationKindSpaceship;
    mSpeed = 0.0;
    mThrustLevel = 0.0;
    mThrustState = 0;
    mControlZone = true;
    if (mSituation != nullptr) {
        mLastMoveDate = mSituation->GetTime().GetJulianDate();
        TStationaryLocation::ComputeOrientation();
    }
    mYawRate = mPitchRate = mRollRate = kIdentityMatrix;
    mYawSteps = mPitchSteps = mRollSteps = 0;
    mShowJoystickAxes = false;
    for (int i = 0; i < kBarCount; ++i) {
        SBarImage& bar = mBars[i];
        bar.found = FindStandardFile(kDataFolder, LStr255(kImageNames, kTexturesFolderItem),
                                     LStr255(kFileNames, int16_t(i + 1)), bar.spec, false);
    }
    LoadFlightBindings();
    const SFlightBindings& b = FlightBindings();
    mJoystick.Open(b.deadZone);
    mYawPositive.SetAxisRotation(b.yawStep, 0);
    mYawNegative.SetAxisRotation(-b.yawStep, 0);
    mPitchPositive.SetAxisRotation(-b.pitchStep, 1);
    mPitchNegative.SetAxisRotation(b.pitchStep, 1);
    mRollPositive.SetAxisRotation(b.rollStep, 2);
    mRollNegative.SetAxisRotation(-b.rollStep, 2);
    for (int i = 0; i < kTextCount; ++i)
        mTexts[i] = LStr255(kTexts, int16_t(kFirstHelpItem + i));
}

void TSpaceShipLocation::SpendTime(const FrameworkEvent&)
{
    TSpaceshipHost* host = location_services::GetSpaceshipHost();
    if (host != nullptr && mSituation != nullptr && host->MayFly(*this))
        ApplyFlightControls();
}

void TSpaceShipLocation::StepRate(int command, int32_t& ioSteps, TMatrix& ioRate, const TMatrix& positive,
                                  const TMatrix& negative)
{
    if (command == kPositive) {
        if (ioSteps < kStepLimit) {
            ioRate = TMatrix(ioRate, positive);
            ++ioSteps;
        }
    } else if (command == kNegative) {
        if (ioSteps > -kStepLimit) {
            ioRate = TMatrix(ioRate, negative);
            --ioSteps;
        }
    } else if (ioSteps > 0) {
        ioRate = TMatrix(ioRate, negative);
        --ioSteps;
    } else if (ioSteps < 0) {
        ioRate = TMatrix(ioRate, positive);
        ++ioSteps;
    } else {
        ioRate = kIdentityMatrix; // also drops what the products gathered of rounding
    }
}

void TSpaceShipLocation::ApplyFlightControls()
{
    const SFlightBindings& b = FlightBindings();
    const double yaw = mJoystick.GetAxis(b.yawAxis) * b.yawSign;
    const double pitch = mJoystick.GetAxis(b.pitchAxis) * b.pitchSign;
    const double roll = mJoystick.GetAxis(b.rollAxis) * b.rollSign;
    const double throttle = mJoystick.GetAxis(b.throttleAxis) * b.throttleSign;

    int command = kNoCommand;
    if (Down(b.yawPositive) || Down(b.secondYawPositive) || yaw < 0.0)
        command = kPositive;
    else if (Down(b.yawNegative) || Down(b.secondYawNegative) || yaw > 0.0)
        command = kNegative;
    StepRate(command, mYawSteps, mYawRate, mYawPositive, mYawNegative);
    if (mYawSteps != 0)
        ApplyRotation(mYawRate);

    command = kNoCommand;
    if (Down(b.pitchPositive) || Down(b.secondPitchPositive) || pitch < 0.0)
        command = kPositive;
    else if (Down(b.pitchNegative) || Down(b.secondPitchNegative) || pitch > 0.0)
        command = kNegative;
    StepRate(command, mPitchSteps, mPitchRate, mPitchPositive, mPitchNegative);
    if (mPitchSteps != 0)
        ApplyRotation(mPitchRate);

    command = kNoCommand;
    if (Down(b.rollNegative) || Down(b.secondRollNegative) || roll < -kRollThreshold)
        command = kNegative;
    else if (Down(b.rollPositive) || Down(b.secondRollPositive) || roll > kRollThreshold)
        command = kPositive;
    StepRate(command, mRollSteps, mRollRate, mRollPositive, mRollNegative);
    if (mRollSteps != 0)
        ApplyRotation(mRollRate);

    const bool brake = Down(b.brake) || throttle > 0.0;
    const bool accelerate = Down(b.accelerate) || throttle < 0.0;
    if (!brake && !accelerate) {
        mThrustState = 0;
        mThrustLevel = Clamped(mThrustLevel - kThrustFall, 0.0, kThrustLimit);
    }
    if (brake) {
        mThrustState = 2;
        mThrustLevel += kThrustRise;
        ChangeSpeed(false);
    }
    if (accelerate) {
        mThrustState = 1;
        mThrustLevel += kThrustRise;
        ChangeSpeed(true);
    }
    if (mSpeed == 0.0)
        mThrustLevel -= kThrustFall;
    mThrustLevel = Clamped(mThrustLevel, 0.0, kThrustLimit);
}

void TSpaceShipLocation::ChangeSpeed(bool accelerate)
{
    const double f = mThrustLevel * kSpeedStepSlope + kSpeedStepBase;
    if (accelerate) {
        if (mSpeed <= kMinimumSpeed)
            mSpeed = kMinimumSpeed;
        mSpeed += mSpeed * f;
        if (mSpeed > kMaximumSpeed)
            mSpeed = kMaximumSpeed;
        return;
    }
    if (mSpeed == 0.0)
        return;
    mSpeed -= 2.0 * f * mSpeed;
    if (mSpeed < kMinimumSpeed)
        mSpeed = 0.0;
}

void TSpaceShipLocation::ApplyRotation(const TMatrix& rate)
{
    mOrientation = TMatrix(rate, mOrientation);
    BroadcastLocationMessage(msg_LocationChanged);
}

void TSpaceShipLocation::MoveAlong()
{
    if (mSituation == nullptr)
        return;
    const double now = mSituation->GetTime().GetJulianDate();
    const double hours = (now - mLastMoveDate) * 24.0;
    mLastMoveDate = now;
    const double length = hours * mSpeed;
    if (length == 0.0 || !std::isfinite(length))
        return;
    TCartesian step = GetForwardDirection();
    step.SetLength(length);
    mPosition.x += step.x;
    mPosition.y += step.y;
    mPosition.z += step.z;
    MarkForUpdate();
    BroadcastLocationMessage(msg_LocationChanged);
}

TCartesian TSpaceShipLocation::GetForwardDirection() const
{
    return TCartesian(mOrientation.m[0], mOrientation.m[1], mOrientation.m[2]);
}

double TSpaceShipLocation::GetSpeedGaugeFraction() const
{
    return Clamped(std::log10(mSpeed + 1.0) * kSpeedGaugeScale, 0.0, 1.0);
}

double TSpaceShipLocation::GetThrustGaugeFraction(bool& outAccelerating) const
{
    outAccelerating = mThrustState == 1;
    return Clamped(mThrustLevel / kThrustLimit, 0.0, 1.0);
}
