#pragma once
// The frame converter of one situation: turns vectors between the numbered frames at the
// situation's time and place through six cached matrices into the base frame (the frame of the
// orientation mode), rebuilt lazily after each invalidation.
// Frames: 1 local horizon, 2 galactic, 3 ecliptic of date, 4 equatorial J2000, 5 equatorial of
// date (true equator and equinox), 6 the base frame, 7 supergalactic.

#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"

#include <cstdint>

class TLocalizerSituation;

enum : int32_t
{
    kFrameLocal = 1,
    kFrameGalactic = 2,
    kFrameEcliptic = 3,
    kFrameJ2000 = 4,
    kFrameOfDate = 5,
    kFrameBase = 6,
    kFrameSupergalactic = 7,
};

// Orientation modes (the menu commands that choose them).
enum : int32_t
{
    cmd_OrientLocal = 4805,
    cmd_OrientEquatorial = 4806,
    cmd_OrientEcliptic = 4807,
    cmd_OrientGalactic = 4808,
    cmd_OrientSupergalactic = 4809,
};

constexpr MessageT msg_FramesRebuilt = 10003;
constexpr MessageT msg_FramesInvalidated = 10008;
constexpr MessageT msg_OrientationChanging = 10013;
constexpr MessageT msg_OrientationChanged = 10014;
constexpr MessageT msg_LocationChanged = 9600;

class TLocalizer : public LListener, public LBroadcaster
{
public:
    // Listens to the situation (not owned; may be null, giving identity frames).
    explicit TLocalizer(TLocalizerSituation* situation);
    ~TLocalizer() override;

    // out = M_k' in (a base-frame vector in frame k) and out = M_k in (frame k into the base
    // frame). A frame outside 1..7 leaves out unchanged. out may be in.
    void ToFrame(int32_t frame, const TCartesian& in, TCartesian& out)
    {
        if (!IsValidFrame(frame))
            return;
        if (mDirty)
            Recompute();
        out.SetInverseRotated(mMatrices[frame], in);
    }
    void FromFrame(int32_t frame, const TCartesian& in, TCartesian& out)
    {
        if (!IsValidFrame(frame))
            return;
        if (mDirty)
            Recompute();
        out.SetRotated(mMatrices[frame], in);
    }
    // From one frame to another: two 3x3 products. out may be in.
    void ConvertVector(int32_t fromFrame, int32_t toFrame, const TCartesian& in, TCartesian& out)
    {
        if (!IsValidFrame(fromFrame) || !IsValidFrame(toFrame))
            return;
        if (mDirty)
            Recompute();
        TCartesian base;
        base.SetRotated(mMatrices[fromFrame], in);
        out.SetInverseRotated(mMatrices[toFrame], base);
    }
    // Converts count vectors in place (or into out) between two frames with one combined matrix.
    void ConvertVectors(int32_t fromFrame, int32_t toFrame, const TCartesian* in, TCartesian* out,
                        int32_t count);

    void J2000ToDate(TCartesian& v) { ConvertVector(kFrameJ2000, kFrameOfDate, v, v); }
    void DateToJ2000(TCartesian& v) { ConvertVector(kFrameOfDate, kFrameJ2000, v, v); }
    // Through the time object's ecliptic matrix directly (no base frame, no dirty check).
    void EclipticToEquatorialOfDate(TCartesian& v);
    void EquatorialOfDateToEcliptic(TCartesian& v);

    // Copies M_k (identity for the base frame); a frame outside 1..7 leaves out unchanged.
    void GetFrameMatrix(int32_t frame, TMatrix& out);

    // The frame of the orientation mode; a mode outside 4805-4809 is reset to 4805.
    int32_t GetOrientationFrame();
    int32_t GetOrientationMode() const { return mOrientationMode; }
    // Broadcasts 10013, stores the mode, invalidates, broadcasts 10014; any mode but the local
    // one switches horizon editing off. The mode in force changes nothing.
    void SetOrientationMode(int32_t mode);

    // Marks the matrices stale, counts the change and broadcasts 10008.
    void Invalidate();
    int32_t GetChangeCount() const { return mChangeCount; }
    bool IsDirty() const { return mDirty; }
    bool IsNotInSpaceView() const;

    // 9600 and 9700 invalidate; commands 4805-4809 post an undoable orientation change.
    void ListenToMessage(TMessage& message) override;

    // Rebuilds the six matrices and broadcasts 10003 (the matrices are already marked fresh).
    void Recompute();

private:
    static bool IsValidFrame(int32_t frame) { return frame >= 1 && frame <= 7; }
    static bool IsValidMode(int32_t mode)
    {
        return mode >= cmd_OrientLocal && mode <= cmd_OrientSupergalactic;
    }

    TMatrix mMatrices[8]; // by frame number; [0] unused, [6] the identity
    int32_t mOrientationMode = cmd_OrientLocal;
    bool mDirty = true;
    int32_t mChangeCount = 0;
    TLocalizerSituation* mSituation; // not owned
};

// Supergalactic to J2000 equatorial coordinates (an exact rotation, built once).
void GetSupergalacticMatrix(TMatrix& out);
