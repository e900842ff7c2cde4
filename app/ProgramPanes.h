#pragma once
// The documents reach the sky window's tool bar, side-panel tabs, multi-panel view, divider and
// graph area through small adapters over the frame of controls' own classes
// (DocumentServices::paneOf, dividerOf and graphOf).

class TDocumentDivider;
class TDocumentGraph;
class TDocumentPane;
class TDocumentView;
class LPane;
class TScene;
class TSceneSidePanel;

// The document's side of a pane of the window, or null for a pane of no such class. The adapter
// lives as long as the program and follows the pane it was made for.
TDocumentPane* DocumentPaneOf(LPane& pane);
// The divider "Divi" of a sky view's window, or null when the window has none.
TDocumentDivider* DocumentDividerOf(TDocumentView* view);
// The graph of a sky view: its window's graph area "Conj", or null when the window has none.
TDocumentGraph* DocumentGraphOf(TDocumentView* view);
// The side-panel tabs 'TabP' of the scene's window as the scene's side panel, or null.
TSceneSidePanel* SceneSidePanelOf(TScene& scene);
