#pragma once
// The source of a program drag: it owns the drag's data object and answers the drag loop.

#include "framework/dragdrop/TCorvaneDataObject.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <memory>

class LDragTask : public IDropSource {
public:
    explicit LDragTask(const MSG& startEvent);
    virtual ~LDragTask();
    LDragTask(const LDragTask&) = delete;
    LDragTask& operator=(const LDragTask&) = delete;

    HRESULT QueryInterface(REFIID iid, void** outObject) override;
    ULONG AddRef() override { return ++mReferences; }
    ULONG Release() override { return --mReferences; }
    // Escape cancels; a held left or right button goes on; anything else drops.
    HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keys) override;
    HRESULT GiveFeedback(DWORD effect) override;

    TCorvaneDataObject& GetDataObject() { return *mData; }
    RgnHandle GetDragRegion() const { return mDragRegion; }

private:
    RgnHandle mDragRegion = nullptr;
    [[maybe_unused]] MSG mStartEvent;
    std::unique_ptr<TCorvaneDataObject> mData;
    ULONG mReferences = 1;
};
