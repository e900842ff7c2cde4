#pragma once
// Panes that accept drops. Every live area is in one program-wide list with its window key (the
// window its pane lies in); the window's drop target asks the list which area under the pointer
// takes the data.

#include "math/Points.h"
#include "platform/win32/WinOle.h"

class LPane;
class LWindow;

// The drop went to no accepting area.
constexpr int16_t kDropNotAccepted = -1857;

class LDropArea {
public:
    explicit LDropArea(const LWindow* windowKey);
    virtual ~LDropArea();
    LDropArea(const LDropArea&) = delete;
    LDropArea& operator=(const LDropArea&) = delete;

    virtual bool PointInDropArea(TPoint16 screenPoint);
    virtual void FocusDropArea();
    virtual void HiliteDropArea(IDataObject* data);
    virtual void UnhiliteDropArea(IDataObject* data);
    virtual bool DragIsAcceptable(IDataObject* data);
    virtual bool ItemIsAcceptable(IDataObject* data, int32_t item);
    virtual void EnterDropArea(IDataObject* data, bool mayHilite);
    virtual void LeaveDropArea(IDataObject* data);
    virtual void InsideDropArea(IDataObject* data);
    virtual void ReceiveDragItems(IDataObject* data);
    virtual void ReceiveDragItem(IDataObject* data, int32_t item, uint32_t flags, const TRect16& rect);

    const LWindow* WindowKey() const { return mWindowKey; }
    bool IsAccepting() const { return mAccepting; }
    void SetAccepting(bool accepting) { mAccepting = accepting; }
    bool IsHilited() const { return mHilited; }

private:
    const LWindow* mWindowKey;
    bool mAccepting = false;
    bool mHilited = false;
};

// A drop area that is a pane; it makes the pane's window accept drops.
class LDragAndDrop : public LDropArea {
public:
    LDragAndDrop(const LWindow* windowKey, LPane* pane);

    bool PointInDropArea(TPoint16 screenPoint) override;
    void FocusDropArea() override;

    LPane* GetDropPane() const { return mPane; }

private:
    LPane* mPane; // not owned
};

// The newest area of the window that holds the point and finds the data acceptable; null else.
LDropArea* FindDropArea(const LWindow* windowKey, TPoint16 screenPoint, IDataObject* data);
void TrackDragInWindow(const LWindow* windowKey, IDataObject* data, TPoint16 screenPoint);
void LeaveCurrentDropArea(IDataObject* data);
// 0 when the current area took the drop, kDropNotAccepted when there is none accepting.
int16_t ReceiveDropInWindow(const LWindow* windowKey, int32_t ignored, IDataObject* data);
// The current area and the may-hilite flag (for the drag loop and tests).
LDropArea* CurrentDropArea();
void ClearCurrentDropArea();
bool DropAreasMayHilite();
void ResetDropAreaState(); // a fresh run: no current area, may-hilite false (tests)
