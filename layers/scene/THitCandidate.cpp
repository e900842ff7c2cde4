#include "layers/scene/THitCandidate.h"

namespace {
THitCandidate::CandidateDeleter gDeleter = nullptr;

void DeleteCandidate(TSelection* candidate)
{
    if (candidate != nullptr && gDeleter != nullptr)
        gDeleter(candidate);
}
} // namespace

void THitCandidate::SetCandidateDeleter(CandidateDeleter deleter)
{
    gDeleter = deleter;
}

THitCandidate::~THitCandidate()
{
    DeleteCandidate(candidate);
}

bool THitCandidate::WouldTake(float v, float h, double offeredDistance) const
{
    return offeredDistance < distance && bounds.top <= v && v < bounds.bottom && bounds.left <= h &&
           h < bounds.right;
}

bool THitCandidate::Offer(float v, float h, double offeredDistance, TSelection* offered)
{
    if (!WouldTake(v, h, offeredDistance))
        return false;
    if (candidate != offered)
        DeleteCandidate(candidate);
    candidate = offered;
    distance = offeredDistance;
    point.v = v;
    point.h = h;
    return true;
}

void THitCandidate::Reset()
{
    DeleteCandidate(candidate);
    candidate = nullptr;
    distance = kEmptyDistance;
}
