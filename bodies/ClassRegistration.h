#pragma once
// The solar-system bodies' classes in the class registry.

// The orbital element sets the body database stores by class id.
void RegisterBodiesClasses();
