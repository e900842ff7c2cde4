#pragma once
// The control classes that the framework leaves to the program's registration: the combo box,
// the theme text box and the help button.

void RegisterFrameworkControlClasses();
