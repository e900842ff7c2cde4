#pragma once
// Making a theme current: once at the end of start-up from the theme preference, later from the
// Theme menu; releasing the images when the application ends; and the installation that lets the
// framework's drawing and theme attachments take their pictures from the current theme.

#include <cstdint>

// Takes the current theme from the theme preference (its low 8 bits, lowered to the last theme)
// and loads its images; only the first call does anything.
void EnsureThemeLoaded();
// Makes the theme at the index current, loads its images and redraws the document windows.
// An index not below the number of themes, or the current one, changes nothing.
void SelectTheme(uint8_t index);
// Lets go of the images when they were loaded.
void ReleaseThemeImagesIfLoaded();
// Redraws the window of every open document (the application's host does it).
void RefreshDocumentWindows();

// The theme index and theme files the framework's attachments ask for.
int16_t CurrentThemeIndexForAttachments();
bool MakeThemeFileSpec(const class LString& fileName, struct FSSpec& outFile);
// Installs GetThemeInterfaceImage behind the framework's GetInterfaceImageTexture.
void InstallThemeInterfaceImages();
