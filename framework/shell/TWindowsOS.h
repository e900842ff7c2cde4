#pragma once
// The one operating-system services object, gOS: the primary mouse button and a step of a
// mouse-tracking loop, pixel-map row bytes, the quit request, the system's alpha blending, and
// the event loop's current event record and native message.

#include "math/SDateRec.h"
#include "framework/shell/FrameworkEvent.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <cstdint>

class LPane;

// Results of a mouse-tracking step.
constexpr uint16_t kMouseStillDown = 9;
constexpr uint16_t kMouseReleased = 2;

class TCorvaneOS {
public:
    virtual ~TCorvaneOS() = default;
    virtual int16_t PollMouse(LPane* pane, TPoint16& outPoint, uint16_t& outResult) = 0;
    virtual bool IsPrimaryButtonDown() = 0;
    virtual int32_t GetRowBytes(PixMapHandle pixMap) = 0;
    virtual void RequestQuit() = 0;
    virtual void Unused6(int32_t, int32_t) = 0;
    virtual void Unused7() = 0;
    virtual bool HasAlphaBlend() { return true; }

    // The event record of the message being handled.
    FrameworkEvent mCurrentEvent;
};

class TWindowsOS : public TCorvaneOS {
public:
    ~TWindowsOS() override = default;

    // One step of a drag loop: the mouse in the pane's local coordinates, and kMouseStillDown
    // while the primary button is down, kMouseReleased once it is up. Answers 0.
    int16_t PollMouse(LPane* pane, TPoint16& outPoint, uint16_t& outResult) override;
    // The physical state of the primary button (the right one when the system swaps them).
    bool IsPrimaryButtonDown() override;
    // The pixel map's row bytes without the flag bits (the full stride); 0 for no map.
    int32_t GetRowBytes(PixMapHandle pixMap) override;
    // Makes the application quit after the current message, asking nobody.
    void RequestQuit() override;
    void Unused6(int32_t, int32_t) override {}
    void Unused7() override {}
    // Looks for the system's AlphaBlend once per run (NT-family systems only).
    bool HasAlphaBlend() override;
    // The system's AlphaBlend when there is one, else false without drawing.
    bool AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend);

    // The modifier bits of the keys held now: Alt 0x100, Shift 0x200, Control 0x800 | 0x1000.
    static uint16_t GetCurrentModifiers();

    // Where the mouse is in a pane's local coordinates: the pane code installs it; until then
    // the screen position is answered.
    using PaneMouseLocation = void (*)(LPane* pane, TPoint16& outPoint);
    static void SetPaneMouseLocation(PaneMouseLocation reader) { sPaneMouseLocation = reader; }

    // The message the event loop or a modal loop is handling.
    MSG mCurrentMessage{};

private:
    using AlphaBlendProc = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    AlphaBlendProc mAlphaBlend = nullptr;
    bool mAlphaBlendTried = false;

    static PaneMouseLocation sPaneMouseLocation;
};

extern TWindowsOS gOS;

// Fills an event record from a native message: the null event with the tick count, the
// message's cursor position and the keys held now.
void MakeNullEvent(const MSG& message, FrameworkEvent& outEvent);

// Date records from the long date record: all seven values; only the time of day (year, month,
// day and weekday become 0); only the date (year, month and day; the rest kept).
void SetDateRecordFromLongDate(SDateRec& outDate, const SLongDateRec& longDate);
void SetDateRecordTimeFromLongDate(SDateRec& outDate, const SLongDateRec& longDate);
void SetDateRecordDateFromLongDate(SDateRec& ioDate, const SLongDateRec& longDate);
