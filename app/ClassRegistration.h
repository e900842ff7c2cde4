#pragma once
// The program's side of the class registry: every class id that view resources and stored records
// name, registered once at start-up before any window, view resource or document is read.

// The framework's ids first, then one registration function per subsystem folder, in subsystem
// order. The subsystems above the application's library register from the program's own source.
void RegisterClasses();

// The application's own view classes (the press-only dismisser, the centre view, the spinning
// arrows).
void RegisterAppClasses();
