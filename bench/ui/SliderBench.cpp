// A step of a slider drag on one core (target: at least 100,000 a second): the new value from
// the pointer, the slider drawn again into the window's port, its linked field written and drawn,
// and the broadcast heard by one listener.

#include "cmake/TestPaths.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"
#include "ui/controls/TNeoSlider.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace panetest;

namespace {

// The pointer swings between two places, so that every step changes the value.
class SwingingSlider : public TNeoSlider {
public:
    using TNeoSlider::TNeoSlider;
    void GetMouseLocation(TPoint16& outPoint) const override
    {
        outPoint = TPoint16{5, int16_t((mSwing = !mSwing) ? 40 : 120)};
    }
    void StartDrag()
    {
        mMouseDown = TPoint16{5, ValueToPixel(GetRealValue())};
        mStartUpper = GetRealValue();
        mStartLower = GetLowerRealValue();
    }

private:
    mutable bool mSwing = false;
};

class TextPane : public LPane {
public:
    explicit TextPane(const PaneSettings& settings) : LPane(settings) {}
    void SetText(const LString& text) override { mText = text; }
    LString& GetText(LString& outText) const override { return outText = mText; }
    LStr255 mText;
};

struct Counter : LListener {
    int64_t heard = 0;
    void ListenToMessage(TMessage&) override { ++heard; }
};

void Text(StreamWriter& w, const char* text)
{
    w.Put8(uint8_t(std::strlen(text)));
    for (const char* c = text; *c != '\0'; ++c)
        w.Put8(uint8_t(*c));
}

void SliderDragStep(benchmark::State& state)
{
    static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    (void)opened;
    TestRootView root(400, 60);
    LView::SetDefaultView(&root);
    new TextPane(Pane(77, 60, 20, 250, 30));
    StreamWriter w;
    w.PaneRecord(FourCC("sldr"), 200, 24, 10, 5).Put32(900);
    for (const char* text : {"0", "100", "0", "0"})
        Text(w, text);
    w.Put8(0).Put8(1).Put32(0).Put32(77).Put8(1).Put16(2).Put16(5).Put8(0);
    Text(w, "0");
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* slider = new SwingingSlider(&stream);
    slider->CompleteCreation();
    Counter counter;
    slider->AddListener(&counter);
    slider->StartDrag();
    for (auto _ : state)
        slider->DragThumbStep(kUpperThumb, true, true);
    state.SetItemsProcessed(state.iterations());
    if (counter.heard < int64_t(state.iterations()))
        state.SkipWithError("a step that changed nothing");
}
BENCHMARK(SliderDragStep);

} // namespace
