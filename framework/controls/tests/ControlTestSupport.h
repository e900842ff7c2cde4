#pragma once
// What the control tests build on: the panes' test root view with a window procedure that hands
// the controls' reports to HandleNativeControlMessage (as the windows' procedures will), a
// listener that records broadcasts, a commander that records the keys reaching it, panes built
// from written records, and the message pump.

#include "foundation/streams/LHandleStream.h"
#include "framework/controls/NativeControlMessages.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/powerplant/LListener.h"
#include "platform/win32/WinControls.h"

#include <memory>
#include <vector>

namespace controltest {

using panetest::StreamWriter;

inline LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleNativeControlMessage(hwnd, message, wParam, lParam, result))
        return result;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The root view with the controls' host procedure, 300 x 200.
class HostView : public panetest::TestRootView {
public:
    HostView() : TestRootView(300, 200)
    {
        SetWindowLongPtrA(GetOwnHWND(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(HostProc));
        SetActiveWindow(GetOwnHWND());
        LView::SetDefaultView(this);
    }
    ~HostView() override { LView::SetDefaultView(nullptr); }
};

// Makes a pane's native window and brings its states on, as a shown window does for its panes.
inline void Live(LPane* pane)
{
    pane->CreateNativeWindow();
    pane->OnSuperShown();
    pane->OnSuperEnabled();
    pane->OnSuperActivated();
}

struct Heard {
    MessageT message;
    int32_t data1;
    void* data2;
};

class Recorder : public LListener {
public:
    void ListenToMessage(TMessage& message) override
    {
        heard.push_back({message.GetMessage(), message.GetData1(), message.GetData2()});
    }
    std::vector<MessageT> Codes() const
    {
        std::vector<MessageT> codes;
        for (const Heard& h : heard)
            codes.push_back(h.message);
        return codes;
    }
    int Count(MessageT message) const
    {
        int n = 0;
        for (const Heard& h : heard)
            n += h.message == message;
        return n;
    }
    std::vector<Heard> heard;
};

// The top of a command chain: records the characters of the keys handed up to it.
class KeyRecorder : public LCommander {
public:
    bool DispatchKey(const FrameworkEvent& event) override
    {
        keys.push_back(uint8_t(event.message & 0xFF));
        return true;
    }
    std::vector<uint8_t> keys;
};

inline void Pump()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

// A stream over written bytes (the stream owns its copy).
inline std::unique_ptr<LHandleStream> StreamOf(const std::vector<uint8_t>& bytes)
{
    auto stream = std::make_unique<LHandleStream>();
    if (!bytes.empty())
        stream->WriteBlock(bytes.data(), int32_t(bytes.size()));
    stream->SetMarker(0, streamFrom_Start);
    return stream;
}

inline StreamWriter& PutString(StreamWriter& w, const std::string& text)
{
    w.Put8(uint8_t(text.size()));
    for (char c : text)
        w.Put8(uint8_t(c));
    return w;
}

inline std::string TextOf(HWND hwnd)
{
    char text[400] = {};
    GetWindowTextA(hwnd, text, int(sizeof text));
    return text;
}

} // namespace controltest
