// The side-panel base.
#include "ui/panels/TPanel.h"

TPanel::TPanel(LStream* stream) : LView(stream), LCommander() {}

TPanel::TPanel(const PaneSettings& pane, const ViewSettings& view) : LView(pane, view), LCommander() {}

LRegisteredObject* TPanel::CreateFromStream(LStream* stream) { return new TPanel(stream); }

TPanel::~TPanel() = default;
