#pragma once
// The stars' classes in the class registry: the bright-star selection ("HipS"), so that stored
// documents, undo snapshots and records make their selected stars again.

void RegisterStarsClasses();
