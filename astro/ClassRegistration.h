#pragma once
// The astronomical core's classes in the class registry.

// The observer locations that older documents store by class id.
void RegisterAstroClasses();
