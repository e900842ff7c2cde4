// The colour picker over Qt's own colour dialog, run in the host-modal loop so that posted
// messages and timers keep going. Headless, the hook answers; without one the answer is cancel.
#include "platform/win32/WinColourDialog.h"

#include "platform/win32/WinText.h"
#include "platform/win32/ui/QtHost.h"
#include "platform/win32/ui/WindowImpl.h"

#include <QColor>
#include <QColorDialog>
#include <QString>

#include <atomic>
#include <string>

namespace {

std::atomic<win32::ColourDialogHook> sColourHook{nullptr};

QString FromAnsi(const std::string& text)
{
    if (text.empty())
        return QString();
    std::u16string wide(text.size(), u'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()),
                                      reinterpret_cast<LPWSTR>(wide.data()), int(wide.size()));
    if (n <= 0)
        return QString::fromLatin1(text.data(), int(text.size()));
    return QString::fromUtf16(wide.data(), n);
}

struct ColourCall {
    std::string prompt;
    uint16_t in[3];
    uint16_t out[3];
    bool chosen = false;
};

void RunColourDialog(void* context)
{
    auto* call = static_cast<ColourCall*>(context);
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(FromAnsi(call->prompt));
    QColor start;
    start.setRgba64(QRgba64::fromRgba64(call->in[0], call->in[1], call->in[2], 0xFFFF));
    dialog.setCurrentColor(start);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QRgba64 chosen = dialog.selectedColor().rgba64();
    call->out[0] = chosen.red();
    call->out[1] = chosen.green();
    call->out[2] = chosen.blue();
    call->chosen = true;
}

} // namespace

namespace win32 {

void SetColourDialogHook(ColourDialogHook hook) { sColourHook.store(hook); }

bool AskColour(const std::string& prompt, const uint16_t in[3], uint16_t out[3])
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    if (ColourDialogHook hook = sColourHook.load())
        return hook(prompt, in, out);
    EnsureQtApplication();
    if (IsHeadless() || !IsMainThread())
        return false;
    ColourCall call;
    call.prompt = prompt;
    for (int i = 0; i < 3; ++i)
        call.in[i] = call.out[i] = in[i];
    RunHostModal(RunColourDialog, &call);
    if (call.chosen)
        for (int i = 0; i < 3; ++i)
            out[i] = call.out[i];
    return call.chosen;
}

} // namespace win32
