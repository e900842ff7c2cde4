#pragma once
// Registers the location dialog's map views in the class registry.

void RegisterLocationMapClasses();
