#pragma once
// Installs the rise and set code where the selections and the sky view ask for it: the
// selection base's rise, transit and set, texts and night test, and the scene's rise and set
// keys. The application at start-up; Remove forgets them and deletes the work situation.

void InstallRiseSetServices();
void RemoveRiseSetServices();
