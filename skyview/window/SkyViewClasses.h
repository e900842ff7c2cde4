#pragma once
// Registers the sky view's classes with the view reader: the scene 'Scen', the scene scroller
// 'SSce', the sky window 'SkyW' and the controller window 'ConW'; and installs the screen
// environment as the buffer of the framework's off-screen views. The application calls it once
// at start-up, after the framework's own classes.

void RegisterSkyViewClasses();
