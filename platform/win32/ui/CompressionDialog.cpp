// The image-compression settings dialog: a codec, a quality and a frame rate, in Qt's widgets
// inside the host-modal loop.
#include "platform/win32/WinDialogs.h"

#include "platform/win32/ui/QtHost.h"
#include "platform/win32/ui/WindowImpl.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSlider>

#include <algorithm>

namespace {

struct DialogCall {
    const std::vector<std::string>* names = nullptr;
    win32::CompressionChoice choice;
    bool accepted = false;
};

void RunDialog(void* context)
{
    auto* call = static_cast<DialogCall*>(context);
    QDialog dialog;
    dialog.setWindowTitle("Compression Settings");
    auto* form = new QFormLayout(&dialog);
    auto* codec = new QComboBox(&dialog);
    for (const std::string& name : *call->names)
        codec->addItem(QString::fromLocal8Bit(name.c_str()));
    codec->setCurrentIndex(std::clamp(call->choice.codecIndex, 0, std::max(codec->count() - 1, 0)));
    auto* quality = new QSlider(Qt::Horizontal, &dialog);
    quality->setRange(0, 100);
    quality->setValue(std::clamp(call->choice.quality, 0, 100));
    auto* rate = new QDoubleSpinBox(&dialog);
    rate->setRange(1.0, 240.0);
    rate->setDecimals(2);
    rate->setValue(std::clamp(call->choice.framesPerSecond, 1.0, 240.0));
    form->addRow("Compressor:", codec);
    form->addRow("Quality:", quality);
    form->addRow("Frames per second:", rate);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    call->accepted = true;
    call->choice.codecIndex = codec->currentIndex();
    call->choice.quality = quality->value();
    call->choice.framesPerSecond = rate->value();
}

} // namespace

namespace win32 {

bool AskCompressionSettings(const std::vector<std::string>& codecNames, CompressionChoice& ioChoice)
{
    EnsureQtApplication();
    if (codecNames.empty() || IsHeadless() || !IsMainThread())
        return false;
    DialogCall call;
    call.names = &codecNames;
    call.choice = ioChoice;
    RunHostModal(RunDialog, &call);
    if (call.accepted)
        ioChoice = call.choice;
    return call.accepted;
}

} // namespace win32
