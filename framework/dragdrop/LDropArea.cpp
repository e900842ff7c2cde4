// The drop areas and the program-wide drop state.
#include "framework/dragdrop/LDropArea.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LPane.h"
#include "framework/panes/LView.h"

#include <algorithm>
#include <vector>

namespace {

struct DropState {
    std::vector<LDropArea*> areas; // in registration order
    LDropArea* current = nullptr;
    bool mayHilite = false;
};

DropState& State()
{
    static DropState state;
    return state;
}

} // namespace

LDropArea::LDropArea(const LWindow* windowKey) : mWindowKey(windowKey)
{
    State().areas.push_back(this);
}

LDropArea::~LDropArea()
{
    DropState& s = State();
    s.areas.erase(std::remove(s.areas.begin(), s.areas.end(), this), s.areas.end());
    if (s.current == this)
        s.current = nullptr;
}

bool LDropArea::PointInDropArea(TPoint16) { return false; }
void LDropArea::FocusDropArea() {}
void LDropArea::HiliteDropArea(IDataObject*) {}
void LDropArea::UnhiliteDropArea(IDataObject*) {}

bool LDropArea::DragIsAcceptable(IDataObject* data)
{
    FocusDropArea();
    return ItemIsAcceptable(data, 0);
}

bool LDropArea::ItemIsAcceptable(IDataObject*, int32_t) { return false; }

void LDropArea::EnterDropArea(IDataObject* data, bool mayHilite)
{
    if (!mayHilite)
        return;
    FocusDropArea();
    mHilited = true;
    HiliteDropArea(data);
}

void LDropArea::LeaveDropArea(IDataObject* data)
{
    if (mHilited) {
        FocusDropArea();
        mHilited = false;
        UnhiliteDropArea(data);
    }
    mAccepting = false;
}

void LDropArea::InsideDropArea(IDataObject*) {}

void LDropArea::ReceiveDragItems(IDataObject* data)
{
    FocusDropArea();
    ReceiveDragItem(data, 0, 0, TRect16{0, 0, 0, 0});
}

void LDropArea::ReceiveDragItem(IDataObject*, int32_t, uint32_t, const TRect16&) {}

LDragAndDrop::LDragAndDrop(const LWindow* windowKey, LPane* pane) : LDropArea(windowKey), mPane(pane)
{
    if (mPane != nullptr)
        mPane->EnableDropTarget();
}

bool LDragAndDrop::PointInDropArea(TPoint16 screenPoint)
{
    if (mPane == nullptr)
        return false;
    TPoint16 point = screenPoint;
    mPane->GlobalToPortPoint(point);
    return mPane->ContainsPoint(point.h, point.v);
}

void LDragAndDrop::FocusDropArea()
{
    if (mPane != nullptr)
        mPane->PrepareDrawing();
}

LDropArea* FindDropArea(const LWindow* windowKey, TPoint16 screenPoint, IDataObject* data)
{
    const std::vector<LDropArea*> areas = State().areas; // an area may go while it is asked
    for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
        LDropArea* area = *it;
        if (area->WindowKey() == windowKey && area->PointInDropArea(screenPoint) &&
            area->DragIsAcceptable(data))
            return area;
    }
    return nullptr;
}

void TrackDragInWindow(const LWindow* windowKey, IDataObject* data, TPoint16 screenPoint)
{
    DropState& s = State();
    LDropArea* area = FindDropArea(windowKey, screenPoint, data);
    if (area != nullptr) {
        area->SetAccepting(true);
        if (area == s.current) {
            area->InsideDropArea(data);
            return;
        }
        if (s.current != nullptr) {
            s.current->LeaveDropArea(data);
            s.mayHilite = true;
        }
        s.current = area;
        area->EnterDropArea(data, s.mayHilite);
        area->InsideDropArea(data);
        return;
    }
    if (s.current != nullptr)
        s.current->LeaveDropArea(data);
    s.current = nullptr;
    s.mayHilite = true;
}

void LeaveCurrentDropArea(IDataObject* data)
{
    DropState& s = State();
    if (s.current != nullptr)
        s.current->LeaveDropArea(data);
    s.mayHilite = true;
    s.current = nullptr;
}

int16_t ReceiveDropInWindow(const LWindow*, int32_t, IDataObject* data)
{
    DropState& s = State();
    if (s.current == nullptr || !s.current->IsAccepting())
        return kDropNotAccepted;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    GrafPtr saved = nullptr;
    port.GetQuickTimePort(&saved);
    LView::ForgetFocus(nullptr);
    s.current->ReceiveDragItems(data);
    port.SetQuickTimePort(saved);
    LView::ForgetFocus(nullptr);
    return 0;
}

LDropArea* CurrentDropArea() { return State().current; }
void ClearCurrentDropArea() { State().current = nullptr; }
bool DropAreasMayHilite() { return State().mayHilite; }

void ResetDropAreaState()
{
    State().current = nullptr;
    State().mayHilite = false;
}
