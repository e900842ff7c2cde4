#pragma once
// What the dialog tests share: the window tests' fixture (resource file, classes, an application
// on duty), the question dialog's ids, keys and clicks through SendInput, a loop of dialog steps,
// and whether timer tasks are held.

#include "framework/dialogs/LDialogBox.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/shell/LTimerTask.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/win32/WinUser.h"

namespace dialogtest {

// The question dialog (resources/PPob/2090-test-question.txt): OK 1 (900, default), Cancel 2
// (901, cancel), Close 3 (104), Command 4 (-5), an edit field 5 and a check box 6 (7).
constexpr int16_t kQuestion = 2090;

// Posts the input without dispatching it: the dialog loop under test takes it.
inline void Post(std::vector<INPUT> inputs)
{
    ASSERT_EQ(SendInput(UINT(inputs.size()), inputs.data(), int(sizeof(INPUT))), UINT(inputs.size()));
}

inline void PressKey(int virtualKey)
{
    Post({win32::KeyInput(virtualKey), win32::KeyInput(virtualKey, true)});
}

// A click at the centre of a pane.
inline void PostClickOn(LPane* pane)
{
    TRect16 frame;
    ASSERT_TRUE(pane->GetFrameInPort(frame));
    POINT p{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    ClientToScreen(pane->GetOwnerWindow()->GetOwnHWND(), &p);
    Post({win32::MouseInputAt(p.x, p.y, MOUSEEVENTF_LEFTDOWN), win32::MouseInputAt(p.x, p.y, MOUSEEVENTF_LEFTUP)});
}

// Steps the dialog until it answers or the queue has been empty for a few steps; the answers
// heard, in order.
inline std::vector<int32_t> RunSteps(StDialogHandler& handler, int emptySteps = 3)
{
    std::vector<int32_t> answers;
    handler.SetSleepUnits(0);
    for (int budget = 500, empty = 0; budget > 0 && empty < emptySteps; --budget) {
        MSG peek;
        const bool waiting = PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
        if (const int32_t answer = handler.DoDialog())
            answers.push_back(answer);
        empty = waiting ? 0 : empty + 1;
    }
    return answers;
}

// Whether timer tasks that obey suspension are held back now.
inline bool TimersHeld()
{
    LTimerTaskFunctor probe(nullptr, 1000.0, 0.0, nullptr);
    probe.SetObeysSuspension(true);
    return IsTimerSuspended(&probe);
}

} // namespace dialogtest
