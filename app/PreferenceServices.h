#pragma once
// The user's preferences as the libraries below the application read them. Each library keeps a
// plain record of the settings it uses (the scene's, the navigation's, the scene commands', the
// situation's and the time's); the application copies its preferences into them whenever they
// are read, applied or reset, so that what the user set reaches every sky view.

class TPreferences;

void PublishPreferences(const TPreferences& preferences);
