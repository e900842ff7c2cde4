#pragma once
// What a flight to an elevation needs of the sky view that shows it (the scene implements it):
// the frame time, the direct drawing of frames inside one call, the flight keys and the view
// direction in the local frame.

struct TPolar;

class TLocationFlightView
{
public:
    enum class FlightKey { None, Stop, Finish };

    virtual ~TLocationFlightView() = default;
    // The duration of the last frame, seconds.
    virtual double GetFrameSeconds() = 0;
    // False when the view cannot draw frames itself now; End is called after a true Begin.
    virtual bool BeginDirectDrawing() = 0;
    virtual void EndDirectDrawing() = 0;
    // Draws one frame at once.
    virtual void DrawFrameNow() = 0;
    // Escape or the full stop: Stop (end where it stands); Space: Finish (jump to the target).
    virtual FlightKey PollFlightKeys() = 0;
    // The view direction in the local frame (longitude from the north through the east,
    // latitude the altitude), radians; the setter takes only finite directions.
    virtual void GetViewDirection(TPolar& out) = 0;
    virtual void SetViewDirection(const TPolar& direction) = 0;
};
