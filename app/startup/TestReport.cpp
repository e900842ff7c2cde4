// The program's test report.

#include "app/startup/TestReport.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/shell/LPeriodical.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/win32/WinFile.h"

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {
struct SReportSettings {
    std::string path;
    bool defaultAnswers = false;
    bool installed = false;
};

SReportSettings& Settings()
{
    static SReportSettings settings = [] {
        SReportSettings read;
        if (const char* path = std::getenv("NOCTURO_TEST_REPORT"))
            read.path = path;
        if (const char* alerts = std::getenv("NOCTURO_TEST_ALERTS"))
            read.defaultAnswers = std::string(alerts) == "default";
        return read;
    }();
    return settings;
}

std::string Text(const LString& text)
{
    return std::string(text.Chars(), text.Length());
}

std::string AnswerText(OSType answer)
{
    std::string code(4, ' ');
    for (int i = 0; i < 4; ++i)
        code[size_t(i)] = char((answer >> (24 - 8 * i)) & 0xFF);
    return code;
}
// Writes a read-out's text to the report when it differs from the one last written.
class TReadoutReporter : public LPeriodical
{
public:
    void SpendTime(const FrameworkEvent&) override
    {
        struct SReadout {
            const char* name;
            FourCharCode id;
        };
        static constexpr std::array<SReadout, 3> kReadouts = {
            {{"fovD", FourCC("fovD")}, {"gazD", FourCC("gazD")}, {"EleS", FourCC("EleS")}}};
        for (LWindow* window : LWindow::GetWindowList()) {
            if (window == nullptr || !window->IsVisible())
                continue;
            ReportSkyView(*window);
            for (const SReadout& readout : kReadouts) {
                const char* id = readout.name;
                LPane* pane = window->FindPaneByID(int32_t(readout.id));
                if (pane == nullptr)
                    continue;
                LStr255 text;
                pane->GetText(text);
                std::string& last = mLast[id];
                if (Text(text) != last) {
                    last = Text(text);
                    testreport::Line(std::string("readout ") + id + " " + last);
                }
            }
        }
    }

private:
    // The sky view's rectangle on the screen ("sky LEFT TOP WIDTH HEIGHT"), when it moves or
    // changes size: the side panels and bars beside it decide where the sky is.
    void ReportSkyView(LWindow& window)
    {
        LPane* sky = window.FindPaneByID(int32_t(FourCC("SkyV")));
        TRect16 frame;
        if (sky == nullptr || !sky->IsVisible() || !sky->GetFrameInPort(frame))
            return;
        TPoint16 topLeft{frame.top, frame.left};
        sky->PortToGlobalPoint(topLeft);
        const std::string line = "sky " + std::to_string(topLeft.h) + " " + std::to_string(topLeft.v) + " " +
                                 std::to_string(frame.right - frame.left) + " " +
                                 std::to_string(frame.bottom - frame.top);
        std::string& last = mLast["sky"];
        if (line != last) {
            last = line;
            testreport::Line(line);
        }
    }

    std::map<std::string, std::string> mLast;
};

} // namespace

namespace testreport {

void Install()
{
    SReportSettings& settings = Settings();
    if (settings.installed || (settings.path.empty() && !settings.defaultAnswers))
        return;
    settings.installed = true;
    auto previous = std::make_shared<AlertHandler>();
    *previous = SetAlertHandler([previous](const AlertRequest& request) -> OSType {
        Line("alert " + Text(request.message));
        OSType answer = kAlertAnswerOK;
        if (!Settings().defaultAnswers) {
            if (*previous)
                answer = (*previous)(request);
        }
        Line("answer " + AnswerText(answer));
        return answer;
    });
}

bool IsOn()
{
    return !Settings().path.empty();
}

void Line(const std::string& line)
{
    if (IsOn())
        win32::AppendPrivateLine(Settings().path.c_str(), line);
}

void WatchReadouts()
{
    if (!IsOn())
        return;
    // Kept for the whole run (never destroyed, so that it never leaves the repeaters' list
    // after that list has gone at exit).
    static TReadoutReporter* reporter = [] {
        auto* made = new TReadoutReporter();
        made->AddToRepeaters();
        return made;
    }();
    (void)reporter;
}

void Status(const LString& text)
{
    Line("status " + Text(text));
}

void Running()
{
    if (!IsOn())
        return;
    Line("running");
    for (LWindow* window : LWindow::GetWindowList()) {
        if (window == nullptr || !window->IsVisible())
            continue;
        LStr255 title;
        window->GetText(title);
        const TRect16 bounds = window->GetContentBounds();
        Line("window " + Text(title) + " " + std::to_string(bounds.right - bounds.left) + "x" +
             std::to_string(bounds.bottom - bounds.top));
    }
}
} // namespace testreport
