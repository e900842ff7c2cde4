#pragma once
// A view that draws itself and its sub-panes into an off-screen buffer and then copies the
// buffer to the window in one blit, so that a complex drawing appears without flicker. Class id
// 'offv'; its record is the pane record followed by the view record.
//
// The buffer itself belongs to the rendering base (its screen environment), which lies above the
// framework: the view reaches it through LOffscreenBuffer and a maker the rendering side installs.
// Without a maker, a view that keeps no buffer of its own draws nothing.

#include "framework/panes/LView.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

class LOffscreenBuffer
{
public:
    static constexpr uint8_t kNone = 0;
    static constexpr uint8_t kOffscreen = 2;

    virtual ~LOffscreenBuffer() = default;
    virtual bool HasOffscreen() const = 0;
    // Kind 2 makes the off-screen image for the bounds at the origin (global); kind 0 disposes of it.
    virtual bool Configure(uint8_t kind, const Rect& bounds, Point origin) = 0;
    // The drawing port draws into the buffer from BeginDraw on.
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
    // The buffer's device context while it exists, else null.
    virtual HDC GetBufferDC() const = 0;
    // Copies the buffer into the current drawing port.
    virtual void BlitToPort() = 0;
};

using OffscreenBufferMaker = LOffscreenBuffer* (*)();
void SetOffscreenBufferMaker(OffscreenBufferMaker maker);
LOffscreenBuffer* MakeOffscreenBuffer();

class LOffscreenView : public LView
{
public:
    static constexpr OSType kClassID = FourCC("offv");

    LOffscreenView(const PaneSettings& pane, const ViewSettings& view);
    explicit LOffscreenView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~LOffscreenView() override;

    HDC AcquireDC() override;
    void Draw(RgnHandle updateRegion, bool withSubPanes = true, bool withSelf = true) override;
    bool SelectAsPort() override;
    void SubImageChanged(LView* subView) override;

    virtual void DrawOffscreen(RgnHandle updateRegion, bool withSubPanes);

    bool IsDrawingOffscreen() const { return mDrawingOffscreen; }
    // Called after each blit with its milliseconds (the debug read-out); null: nothing.
    using BlitReporter = void (*)(LOffscreenView* view, double milliseconds);
    static void SetBlitReporter(BlitReporter reporter);

protected:
    LOffscreenBuffer* mOffscreenEnvironment = nullptr; // kept between draws only by a subclass
    bool mHasSavedWorld = false;
    bool mDrawingOffscreen = false;
    HDC mOffscreenDC = nullptr;
};
