#pragma once
// The location dialog's classes in the class registry: the dialog, the body popup, the field
// groups.

void RegisterLocationDialogClasses();
