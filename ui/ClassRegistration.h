#pragma once
// The frame of controls' classes in the class registry.

void RegisterUIClasses();
