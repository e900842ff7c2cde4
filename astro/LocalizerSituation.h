#pragma once
// What a frame converter needs of the situation that owns it (the situation implements it):
// its time, its observer's orientation, its space-view flag, its horizon editing, its undoable
// settings changes, the application's orientation preference, and the broadcaster through which
// it passes on the location message 9600 and the time message 9700.

#include <cstdint>
#include <memory>

class LBroadcaster;
class TTime;
class TValueList;
struct TMatrix;

class TLocalizerSituation
{
public:
    virtual ~TLocalizerSituation() = default;

    virtual TTime& GetTime() = 0;
    // The observer location's orientation: J2000 equatorial (frame 4) to the local horizon
    // (frame 1), brought up to date first.
    virtual void GetOrientationMatrix(TMatrix& out) = 0;
    virtual bool IsInSpaceView() const = 0;
    virtual void SetHorizonEditMode(bool on) = 0;
    // Applies the list as one undoable action with the undo text listId/item and the redo text
    // (listId + 1)/item; reading the orientation key 10087/1 back calls SetOrientationMode.
    virtual void ApplyValuesUndoable(std::unique_ptr<TValueList> values, int16_t listId,
                                     int16_t item) = 0;
    // The application's orientation preference, one of 4805 to 4809.
    virtual int32_t GetOrientationPreference() const = 0;
    virtual LBroadcaster& GetBroadcaster() = 0;
};
