#pragma once
// The observer at a free point in space: not standing on a body and not moving by itself. Besides
// the base's position (frame 4, AU) and orientation it keeps a reference point (its centre: the
// point its elevation and up direction refer to; the Sun unless someone sets another), an
// orientation it turns towards smoothly, and a slow revolution about the centre for observers
// more than 1000 AU from it. Flights through space move and turn it; documents store it under
// the kind word 10089/2 and the class ID 'StLo'.

#include "astro/location/TLocation.h"
#include "framework/draw/TFontFace.h"
#include "math/TTimer.h"
#include "platform/quicktime/QuickDraw.h"

class TStationaryLocation : public TLocation
{
public:
    static constexpr OSType kClassID = FourCC("StLo");

    TStationaryLocation();
    TStationaryLocation(const TStationaryLocation& source);
    // Reads the record after its class ID by gStreamVersion. A short or bad record raises the
    // stream error.
    explicit TStationaryLocation(LStream& stream);
    ~TStationaryLocation() override;

    OSType GetClassID() const override;

    // The persisted form: the base's, then position, orientation and centre.
    bool ReadFromValueList(TValueList& list) override;
    void WriteToValueList(TValueList& list) override;
    // Reads into locals and applies all or nothing: a short record or a value that is not a
    // finite number raises the stream error and leaves the location as it was.
    void ReadFromStream(LStream& stream) override;
    void WriteToStream(LStream& stream, int32_t version) override;

    TLocation* Clone() const override;
    // No kind word, or exactly the stationary kind word (10089/2).
    bool AcceptsValueList(TValueList& list) override;
    // Stationary locations (a spaceship is one) with close centres, positions, orientations and
    // turn targets.
    bool IsEqual(TLocation* other) override;
    // The same point: close centres and positions.
    bool IsNearlyEqual(TLocation* other) override;
    // A selection of the point in space (none until the point selections exist).
    TSelection* NewSelection() override;

    // The view's frame-1 matrix times the orientation (the orientation alone without a view).
    void GetReferenceToViewMatrix(TLocationView* view, TMatrix& out) override;
    // From the centre towards the observer, normalised (a zero difference gives (0, 0, 1)).
    void GetUpDirection(TCartesian& out) override;
    // Keeps the distance from the centre and moves the observer onto the direction.
    void SetUpDirection(const TCartesian& direction) override;
    // The J2000 frame; the position is the direction from the centre (the up direction).
    void GetDragFrame(TLocationView* view, TMatrix& ioFrame) override;
    void GetDragPosition(TCartesian& out) override;
    void SetDragPosition(const TCartesian& position) override;
    void GetReferencePoint(TCartesian& out, int32_t& outFrame) override;
    void GetTitle(LString& ioTitle) override;
    // The name composed from the distance from the Sun and the ecliptic latitude and longitude.
    void GetName(LString& outName, bool forInfoRow) override;
    // The position, after one step of the revolution about a far centre.
    void ComputePosition(TCartesian& out) override;
    // The distance from the centre, clamped; always announces 9602.
    void SetElevation(double metres, bool moveClock) override;
    double GetMinimumElevation() override;
    double GetElevation() override;
    void ClampElevation(double& ioMetres) override;
    // One step of the turn towards the target orientation.
    void ComputeOrientation() override;
    int32_t GetPanelID() override;
    // The block's position line: template 6 with "@x", "@y", "@z" (ecliptic components of
    // date from the Sun), "@r" (the distance) and "@t", "@p" (ecliptic latitude and longitude),
    // when the place lines are switched on.
    void WriteInfoLines(TInfoTextTarget& target) override;
    // The 240 x 200 pixel box at the centre of a view frame (local coordinates), where the
    // flight display draws its sight and the scene looks for a target; answers the centre.
    static Point GetControlZoneBox(const Rect& frame, Rect& outBox);

    virtual void SetDefaults();
    // The reference point, converted from the frame to frame 4 (unconverted without a
    // situation). The position stays, so elevation and up direction change; nothing is sent.
    virtual void SetReferencePoint(int32_t frame, const TCartesian& point);

    // Orientation and turn target both; nothing is sent and the location is not marked.
    void SetOrientationMatrix(const TMatrix& orientation);
    // The orientation the location turns towards in its next updates.
    void SetTargetOrientation(const TMatrix& target);
    const TMatrix& GetTargetOrientation() const { return mTargetOrientation; }
    // Restarts the clock of the turn, so the next step counts from now.
    void RestartTurning() { mTurnTimer.Start(); }
    // Turns the orientation and its turn target about the local vertical and sends 9600.
    void TurnAboutLocalVertical(double angle);
    // Rolls the orientation and its turn target about the forward axis (x) and sends 9600.
    void Roll(double angle) override;

    bool IsAutoRevolving() const { return mAutoRevolve; }
    void SetAutoRevolving(bool on) { mAutoRevolve = on; }
    bool GetControlZoneFlag() const { return mControlZone; }
    // The colour of the flight display's frame (16-bit red, green, blue).
    const uint16_t* GetDisplayColour() const { return mDisplayColour; }
    // The face of the flight display's texts: the default face at size 12.
    const TFontFace& GetDisplayFont() const { return mDisplayFont; }

    // Ecliptic J2000 to equatorial J2000 (toEcliptic false) or back, in place.
    static void ConvertEclipticJ2000(TCartesian& ioVector, bool toEcliptic);

protected:
    bool mControlZone = false;

private:
    struct SFields
    {
        TCartesian position;
        TMatrix orientation;
        bool hasOrientation = false;
        TCartesian centre;
    };
    // The fields after the name by gStreamVersion, checked, into locals.
    static void ReadFields(LStream& stream, SFields& out);
    void ApplyFields(const SFields& fields);

    bool mAutoRevolve = true;
    bool mHasLastDate = false;
    double mLastJulianDate = 0.0;
    TMatrix mTargetOrientation;
    TTimer mTurnTimer;
    TCartesian mCentre;
    uint16_t mDisplayColour[3] = {0x6400, 0x6400, 0x6400};
    TFontFace mDisplayFont;
};
