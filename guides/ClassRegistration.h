#pragma once
// The guides' options classes in the class registry and the options-list reader.

void RegisterGuidesClasses();
