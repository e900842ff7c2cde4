#pragma once
// The user data layer's classes in the class registry: the object selection ("USe3") and the
// options ("CsOp"), so that documents, undo snapshots and default-options files make them again.
// Also installs the selection maker of the layers' picks and finds.

void RegisterUserDataClasses();
