#pragma once
// What the tab strip asks of the application: its uniform panel width preference (every panel at
// least 280 pixels wide, and the panel area's width kept when another tab is chosen). The program
// installs the answer; without one the preference reads on, its default.

using UniformPanelWidthQuery = bool (*)();
void SetUniformPanelWidthQuery(UniformPanelWidthQuery query);
bool UsesUniformPanelWidth();

constexpr unsigned kUniformPanelWidth = 280;
