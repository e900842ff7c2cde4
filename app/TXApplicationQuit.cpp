// How the program quits: one question for several unsaved documents, then the quit periodical
// closes the windows one by one; otherwise at once, after offering the dome peers to quit too.

#include "app/TXApplication.h"

#include "app/TQuitPeriodical.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"

namespace {
constexpr int16_t kQuestions = 10032;
constexpr int16_t kModifiedDocumentsText = 8;
constexpr int16_t kModifiedDocumentsExplanation = 9;
constexpr int16_t kDiscardTitle = 10;
constexpr int16_t kReviewTitle = 11;
constexpr int16_t kAlerts = 10030;
constexpr uint32_t kSaveOptionNo = FourCC("no  ");
} // namespace

void TXApplication::Quit(uint32_t saveOption)
{
    // 1.
    if (mNeighbours.closePreferencesDialogs)
        mNeighbours.closePreferencesDialogs();
    // 2.
    if (mPreferences.GetRecord().mSaveOption && saveOption == kSaveOptionAsk) {
        uint32_t modified = 0;
        for (uint32_t i = 0; i < CountDocuments(); ++i) {
            if (IAppDocument* document = mDocuments->GetDocument(i); document != nullptr && document->IsModified())
                ++modified;
        }
        if (modified > 1) {
            LStr255 message(kQuestions, kModifiedDocumentsText);
            LStr255 count;
            count.AssignInteger(int32_t(modified));
            message.ReplaceParameter(1, count);
            if (const TProduct* product = GetProduct(false))
                product->SubstituteProductName(message);
            const OSType answer = DoAlert(1, kQuestions, message, LStr255(kQuestions, kModifiedDocumentsExplanation),
                                          kReviewTitle, kAlertKeepTitle, kDiscardTitle);
            if (answer == kAlertAnswerCancel) {
                SetQuitPending(false);
                return;
            }
            if (answer == kAlertAnswerOther) {
                SetQuitPending(false);
                QuitNow();
                return;
            }
        }
        // 2.3.
        SetQuitPending(true);
        if (gQuitPeriodical == nullptr)
            new TQuitPeriodical();
        const SQuitWindows& windows = TQuitPeriodical::Windows();
        if (gQuitPeriodical != nullptr)
            gQuitPeriodical->SetWindowToClose(windows.frontRegularWindow ? windows.frontRegularWindow() : nullptr);
        return;
    }
    // 3.
    QuitNow();
}

void TXApplication::QuitNow()
{
    // 1. The dome peers may quit too; this machine quits whatever the answer.
    const TProduct* product = GetProduct(false);
    if (product != nullptr && product->IsDomeEdition() && mNeighbours.domePeerConnected &&
        mNeighbours.domePeerConnected()) {
        if (DoAlert(1, kAlerts, LStr255(kAlerts, int16_t(83)), LStr255(kAlerts, int16_t(84)), int16_t(85),
                    int16_t(106)) == kAlertAnswerOK &&
            mNeighbours.sendDomeQuit)
            mNeighbours.sendDomeQuit(LStr255(10193, int16_t(9)).ToStdString(),
                                     LStr255(10194, int16_t(1)).ToStdString());
    }
    // 2.-3.
    if (!ConfirmQuit(kSaveOptionNo))
        return;
    SetState(kQuitting);
    SetMenusNeedUpdate(false);
}

void TXApplication::SetQuitPending(bool pending)
{
    if (pending == mQuitPending)
        return;
    mQuitPending = pending;
    if (!pending && gQuitPeriodical != nullptr) {
        gQuitPeriodical->SetWindowToClose(nullptr);
        delete gQuitPeriodical;
    }
}
