#pragma once
// The Hertzsprung-Russell diagram in the program: its pane class, the program's diagram plug-in
// as the drawn-object hook, and the sky view's commands 8015 (export the sky data) and 8016 (a
// window with the view's diagram).

class TScene;
class LWindow;

// Registers 'HRpa', makes the plug-in and fills the two command slots; once per run.
void InstallHRDiagram();

// The diagram window of the scene: brought to the front when the scene has one, else made from
// view 935 and tied to the scene. Null when the window cannot be made.
LWindow* OpenHRDiagramWindow(TScene& scene);
