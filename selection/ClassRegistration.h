#pragma once
// The selection library's view classes in the class registry: the go-to-coordinates dialog.

void RegisterSelectionClasses();
