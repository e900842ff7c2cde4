#pragma once
// Registers the picture view and the location dialog's map views in the class registry.

void RegisterLocationMapClasses();
