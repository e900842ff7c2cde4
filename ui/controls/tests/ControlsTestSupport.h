#pragma once
// What the controls' tests share: view records of the controls, images of a fixed size that
// record what they draw, and a scripted mouse for drags.

#include "foundation/streams/LDataStream.h"
#include "framework/panes/ButtonImage.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"
#include "platform/win32/WinUser.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace uictl {

using namespace panetest;

inline StreamWriter& PutText(StreamWriter& w, const std::string& text)
{
    w.Put8(uint8_t(text.size()));
    for (char c : text)
        w.Put8(uint8_t(c));
    return w;
}

// Every image the factory makes is `size` (v = height, h = width) and logs its draws.
struct FakeImage : TButtonImage {
    static inline TPoint16 size{18, 13};
    static inline std::vector<std::string> loads;
    static inline std::vector<TRect16> draws;
    bool loaded = false;
    bool LoadByName(const LString& name) override
    {
        loads.push_back(name.ToStdString());
        loaded = true;
        return true;
    }
    bool IsValid() const override { return loaded; }
    TPoint16 GetOriginalSize() const override { return size; }
    void DrawInRect(const TRect16& rect, int32_t, float) override { draws.push_back(rect); }
    static std::unique_ptr<TButtonImage> Make() { return std::make_unique<FakeImage>(); }
};

struct StFakeImages {
    StFakeImages()
    {
        FakeImage::loads.clear();
        FakeImage::draws.clear();
        SetButtonImageFactory(&FakeImage::Make);
    }
    ~StFakeImages() { SetButtonImageFactory(nullptr); }
};

// Records each message with the tracking flag its sender shows (when asked).
struct Recorder : LListener {
    struct Heard {
        MessageT message;
        int32_t param;
        void* sender;
    };
    std::vector<Heard> heard;
    void ListenToMessage(TMessage& m) override { heard.push_back({m.GetMessage(), m.GetData1(), m.GetData2()}); }
};

// The mouse of a drag: the button is down and the cursor at each point in turn (one point per
// poll, in the root window's coordinates); after the last point the button goes up.
class StScriptedDrag {
public:
    explicit StScriptedDrag(std::vector<TPoint16> points)
    {
        Script().assign(points.begin(), points.end());
        Next();
        win32::SetKeyDown(VK_LBUTTON, true);
        win32::SetHostInputPump(&Pump);
    }
    ~StScriptedDrag()
    {
        win32::SetHostInputPump(nullptr);
        win32::SetKeyDown(VK_LBUTTON, false);
    }

private:
    static std::deque<TPoint16>& Script()
    {
        static std::deque<TPoint16> script;
        return script;
    }
    static void Next()
    {
        if (Script().empty()) {
            win32::SetKeyDown(VK_LBUTTON, false);
            return;
        }
        const TPoint16 p = Script().front();
        Script().pop_front();
        SetCursorPos(p.h, p.v);
    }
    static void Pump() { Next(); }
};

} // namespace uictl
