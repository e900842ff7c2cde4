#pragma once
// The rendering base's classes in the class registry.

void RegisterRenderClasses();
