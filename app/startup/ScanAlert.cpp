// The data folder scan's alerts.

#include "app/startup/ScanAlert.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"

namespace {
constexpr int16_t kAlerts = 10030;
constexpr int16_t kQuitTitle = 25;
} // namespace

int16_t ScanAlertButtonTitle(const std::string& button)
{
    if (!button.empty() && button == LStr255(kAlerts, kQuitTitle).ToStdString())
        return kQuitTitle;
    return kAlertKeepTitle;
}

void ShowScanAlert(const std::string& message, const std::string& explanation, const std::string& button)
{
    DoAlert(1, kAlerts, LStr255(message.c_str()), LStr255(explanation.c_str()), ScanAlertButtonTitle(button),
            kAlertHideButton, kAlertHideButton);
}
