#pragma once
// A body's display switch: an on/off state and a level from 0 to 1 that follows it, at once or
// by fading (the drawing advances the level).

class TBodySwitch
{
public:
    bool IsOn() const { return mOn; }
    double GetLevel() const { return mLevel; }
    // State and level together.
    void SetImmediately(bool on)
    {
        mOn = on;
        mLevel = on ? 1.0 : 0.0;
    }
    // The state only; with fading the level goes towards it as the drawing advances it.
    void Set(bool on, bool fade)
    {
        if (!fade)
            SetImmediately(on);
        else
            mOn = on;
    }
    // Moves the level by step towards the state; true while it is still moving.
    bool Advance(double step)
    {
        const double target = mOn ? 1.0 : 0.0;
        if (mLevel < target)
            mLevel = mLevel + step < target ? mLevel + step : target;
        else if (mLevel > target)
            mLevel = mLevel - step > target ? mLevel - step : target;
        return mLevel != target;
    }
    bool IsFading() const { return mLevel != (mOn ? 1.0 : 0.0); }

private:
    bool mOn = false;
    double mLevel = 0.0;
};
