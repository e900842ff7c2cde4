#pragma once
// The horizon options in the class registry and the options-list reader.

void RegisterHorizonClasses();
