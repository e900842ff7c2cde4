#pragma once
// The control classes that the framework leaves to the program's registration: the combo box
// and the theme text box.

void RegisterFrameworkControlClasses();
