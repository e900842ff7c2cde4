#pragma once
// The view classes of the selections on the screen: the find panel, its field and the browser.

void RegisterSelectionUIClasses();
