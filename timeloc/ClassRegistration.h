#pragma once
// The date, time and location controls' classes in the class registry.

void RegisterTimeLocClasses();
