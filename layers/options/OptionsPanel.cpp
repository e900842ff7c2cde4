#include "layers/options/OptionsPanel.h"

namespace {
OptionsPanelOpener gPanelOpener = nullptr;
} // namespace

void SetOptionsPanelOpener(OptionsPanelOpener opener)
{
    gPanelOpener = opener;
}

OptionsPanelOpener GetOptionsPanelOpener()
{
    return gPanelOpener;
}
