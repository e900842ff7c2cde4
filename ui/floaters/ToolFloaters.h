#pragma once
// Three small floating tool windows beside the sky view:
// - `TDebugFloater` ('DebW'): while it is open it is the program's drawing statistics read-out
//   (framework/draw/DebugReadout.h); the writers draw their headings and lines into the view
//   being drawn;
// - `TGizmoFloater` ('Gizm'): nine sliders and four check boxes bound to `TGizmoTuning`, a
//   program-wide set of tuning values kept for the run; every change is stored at once and
//   redraws the current sky view;
// - `TConvertToolFloater` ('CnvT'): right ascension (h m s) and declination (° ′ ″) typed as text,
//   shown in radians and degrees on "Conv".
// The developer commands 9060, 9061 and 9062 open them (`OpenToolFloater`), reached by the keys
// Ctrl+Shift+F6, F7 and F8, which no menu shows.

#include "framework/draw/DebugReadout.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/LListener.h"

#include <array>
#include <cstdint>

constexpr int16_t kDebugFloaterLayout = 2520;
constexpr int16_t kGizmoFloaterLayout = 2521;
constexpr int16_t kConvertFloaterLayout = 2522;
constexpr int16_t kGizmoListenerLinks = 1520;
constexpr int16_t kConvertListenerLinks = 1522;

// The developer commands that open the floaters.
constexpr int32_t kOpenDebugFloaterCommand = 9060;
constexpr int32_t kOpenGizmoFloaterCommand = 9061;
constexpr int32_t kOpenConvertFloaterCommand = 9062;

// The layout of the floater a command opens (0 for any other command).
int16_t ToolFloaterLayout(int32_t command);
// Opens a new floater of the layout under the top commander and shows it; null for layout 0 or a
// layout that makes no window (a layout missing from the resources raises the resource error).
LWindow* OpenToolFloater(int16_t layout);

class TDebugFloater : public LWindow, public DebugReadout
{
public:
    static constexpr OSType kClassID = FourCC("DebW");
    static constexpr int16_t kLineHeight = 11;

    explicit TDebugFloater(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TDebugFloater() override;

    void AddHeading(const LStr255& text) override;
    void AddLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor& colour) override;
    // Each drawn frame of the sky redraws the read-out's window, where the current sky view
    // writes its figures from the top.
    void FrameDrawn() override;
    void DrawSelf() override;
    void AddSeparator();
    void NewLine();

    // Where the next line starts (its baseline and left edge), and the frame's fixed edges.
    void SetPen(int16_t v, int16_t h) { mPen = TPoint16{v, h}; }
    const TPoint16& GetPen() const { return mPen; }
    const TRect16& GetFrame() const { return mFrame; }

private:
    static constexpr int16_t kFirstBaseline = 14;
    static constexpr int16_t kLeftMargin = 8;
    TPoint16 mPen{kFirstBaseline, kLeftMargin};
    TRect16 mFrame{0, 4, 0, 132};
};

struct TGizmoTuning {
    std::array<double, 2> lower{-10.0, -10.0};
    std::array<double, 2> upper{10.0, 10.0};
    std::array<double, 7> values{10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0}; // values 3 to 9
    std::array<bool, 4> flags{false, false, false, false};

    static TGizmoTuning& Get();
};

class TGizmoFloater : public LWindow, public LListener
{
public:
    static constexpr OSType kClassID = FourCC("Gizm");

    explicit TGizmoFloater(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;
    void SetUpControls();
};

// The conversion: each field's text as a number (empty: 0; no number: NaN). The sign of the
// degrees field, "-0" included, is the sign of the whole declination.
struct SConvertedPosition {
    double raRadians, decRadians, raDegrees, decDegrees;
};
SConvertedPosition ConvertTypedPosition(const LString& hours, const LString& minutes, const LString& seconds,
                                        const LString& degrees, const LString& arcminutes,
                                        const LString& arcseconds);

class TConvertToolFloater : public LWindow, public LListener
{
public:
    static constexpr OSType kClassID = FourCC("CnvT");

    explicit TConvertToolFloater(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;
    void Convert();
};
