#pragma once
// The nearest object drawn inside a window rectangle during one frame, as the scene keeps it.
// The record owns its candidate selection. The selection base installs how a candidate is
// deleted (SetCandidateDeleter); until it does, a refused or replaced candidate is not freed.

#include "math/Points.h"

class TSelection;

class THitCandidate
{
public:
    static constexpr double kEmptyDistance = 1e40;
    using CandidateDeleter = void (*)(TSelection*);
    static void SetCandidateDeleter(CandidateDeleter deleter);

    THitCandidate() = default;
    ~THitCandidate();
    THitCandidate(const THitCandidate&) = delete;
    THitCandidate& operator=(const THitCandidate&) = delete;

    // Takes the candidate (and owns it) when its distance is strictly smaller than the held one
    // and top <= v < bottom, left <= h < right; else false and the caller keeps it.
    bool Offer(float v, float h, double distance, TSelection* candidate);
    // Whether Offer would take a candidate at the point and distance.
    bool WouldTake(float v, float h, double distance) const;
    // Deletes the held candidate and empties the record; point and bounds stay.
    void Reset();

    double distance = kEmptyDistance;
    FPoint point;
    FRect bounds;
    TSelection* candidate = nullptr; // owned
};
