#pragma once
// The spaceship: a fixed point in space that the user flies. Keys and a joystick turn it about
// its three local axes and change its speed; whenever the situation's clock moves it travels
// along its forward direction by speed times the elapsed situation time. It is its own
// periodical (the flight step) and draws its head-up display through the spaceship host.
// Documents store it as a fixed point under the class ID 'SpLo'; it is read back at rest.

#include "astro/location/TStationaryLocation.h"
#include "foundation/strings/LString.h"
#include "framework/input/TJoystick.h"
#include "framework/shell/LPeriodical.h"
#include "platform/quicktime/Files.h"

// The help block of the head-up display (the sky view's function key toggles it); on at start.
extern bool gShowFlightHelp;

class TSpaceShipLocation : public TStationaryLocation, public LPeriodical
{
public:
    static constexpr OSType kClassID = FourCC("SpLo");
    static constexpr double kMinimumSpeed = 6.6845871240557905e-06;  // AU an hour (1000 km/h)
    static constexpr double kMaximumSpeed = 1.1383152281451538e+16;  // AU an hour
    static constexpr int32_t kStepLimit = 30;
    static constexpr int kBarCount = 4;
    static constexpr int kTextCount = 11;

    // One bar image: the file found for it in the textures folder (found 0) that the display
    // draws.
    struct SBarImage
    {
        FSSpec spec{};
        OSErr found = fnfErr;
    };

    TSpaceShipLocation();
    TSpaceShipLocation(const TSpaceShipLocation& source);
    // The fixed point's record; the ship starts at rest.
    explicit TSpaceShipLocation(LStream& stream);
    ~TSpaceShipLocation() override;

    OSType GetClassID() const override;
    TLocation* Clone() const override;
    // No kind word, or exactly the spacecraft kind word (10089/3).
    bool AcceptsValueList(TValueList& list) override;
    // The head-up display, through the spaceship host.
    void DrawHUD(void* scene) override;
    bool GetTargetAreas(void* scene, void* outBox, void* outFrame) override;
    // Always 10143/9.
    void GetName(LString& outName, bool forInfoRow) override;
    // 9701 moves the ship along, then the base handling.
    void ListenToMessage(TMessage& message) override;
    // Without a situation the ship leaves the idlers and repeaters: a closed document's ship
    // never flies on. With one, the time of the last move is the situation's time.
    void SetSituation(TLocationSituation* situation) override;
    // The ship turns only by its flight and by whoever sets its orientation.
    void ComputeOrientation() override;
    int32_t GetPanelID() override;
    void SetDefaults() override;
    // The flight step, while the spaceship host lets the ship fly.
    void SpendTime(const FrameworkEvent& event) override;

    // One flight step from the keys and the joystick.
    void ApplyFlightControls();
    void ChangeSpeed(bool accelerate);
    // orientation := rate x orientation; sends 9600.
    void ApplyRotation(const TMatrix& rate);
    // Advances the position by speed times the situation time since the last move.
    void MoveAlong();
    // The first row of the orientation (the local x axis in frame 4).
    TCartesian GetForwardDirection() const;
    // log10(speed + 1) / log10(maximum speed), within [0, 1].
    double GetSpeedGaugeFraction() const;
    // The thrust level / 100 within [0, 1]; accelerating while the last control accelerated.
    double GetThrustGaugeFraction(bool& outAccelerating) const;

    double GetSpeed() const { return mSpeed; }
    void SetSpeed(double speed) { mSpeed = speed; }
    double GetThrustLevel() const { return mThrustLevel; }
    uint8_t GetThrustState() const { return mThrustState; }
    int32_t GetYawSteps() const { return mYawSteps; }
    int32_t GetPitchSteps() const { return mPitchSteps; }
    int32_t GetRollSteps() const { return mRollSteps; }
    const TMatrix& GetYawRate() const { return mYawRate; }
    TJoystick& GetJoystick() { return mJoystick; }
    const SBarImage& GetBarImage(int index) const { return mBars[index]; }
    // Items 11 to 21 of 10143: the eight help lines, the joystick caption, present, absent.
    const LStr255& GetText(int index) const { return mTexts[index]; }
    bool ShowsJoystickAxes() const { return mShowJoystickAxes; }
    void ToggleJoystickAxes() { mShowJoystickAxes = !mShowJoystickAxes; }

private:
    // One axis of the turn: the command, the counter's step and the decay.
    static void StepRate(int command, int32_t& ioSteps, TMatrix& ioRate, const TMatrix& positive,
                         const TMatrix& negative);
    void InitialiseMembers();

    double mSpeed = 0.0;
    double mThrustLevel = 0.0;
    uint8_t mThrustState = 0;
    TJoystick mJoystick;
    double mLastMoveDate = 0.0;
    TMatrix mYawRate;
    TMatrix mPitchRate;
    TMatrix mRollRate;
    TMatrix mYawPositive;
    TMatrix mYawNegative;
    TMatrix mPitchPositive;
    TMatrix mPitchNegative;
    TMatrix mRollPositive;
    TMatrix mRollNegative;
    int32_t mYawSteps = 0;
    int32_t mPitchSteps = 0;
    int32_t mRollSteps = 0;
    SBarImage mBars[kBarCount];
    LStr255 mTexts[kTextCount];
    bool mShowJoystickAxes = false;
};
