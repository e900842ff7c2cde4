// The application's answers to the edition profile.

#include "framework/product/ProductAppState.h"

#include <atomic>

namespace {
std::atomic<const TProductAppState*> sAppState{nullptr};
} // namespace

void InstallProductAppState(const TProductAppState* state)
{
    sAppState.store(state, std::memory_order_release);
}

const TProductAppState* GetProductAppState()
{
    return sAppState.load(std::memory_order_acquire);
}
