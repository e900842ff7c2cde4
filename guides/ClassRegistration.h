#pragma once
// The guides' classes in the class registry: options, the constellation selection and the
// constellation tool options dialog.

void RegisterGuidesClasses();
