#pragma once
// The alerts of the data folder's scan during the start-up: one button, titled as the scan asks.

#include <cstdint>
#include <string>

// The title the scan's button text stands for: "Quit" (10030/25) for the alert that ends the
// program, the alert's standard OK title for an empty text (and for any other).
int16_t ScanAlertButtonTitle(const std::string& button);
void ShowScanAlert(const std::string& message, const std::string& explanation, const std::string& button);
