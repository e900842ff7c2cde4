// The application's own classes in the class registry.

#include "app/ClassRegistration.h"

#include "app/documents/TEditNotesDialog.h"
#include "app/options/TOptionsDialog.h"
#include "app/preferences/TPrefPanel.h"
#include "app/preferences/TPreferenceDialog.h"
#include "app/preferences/TSoundPopup.h"
#include "app/preferences/TStarBrightnessDisplay.h"
#include "app/savedviews/TGoFileBrowser.h"
#include "app/savedviews/TGoFilePanel.h"
#include "app/shell/TCentreView.h"
#include "app/shell/TDismisser.h"
#include "app/shell/TSpinningArrowsPane.h"
#include "framework/resources/ClassCreator.h"

void RegisterAppClasses()
{
    RegisterClassID(TDismisser::kClassID, kClassFamilyPane, CreatePaneFromStream<TDismisser>);
    RegisterClassID(TCentreView::kClassID, kClassFamilyPane, CreatePaneFromStream<TCentreView>);
    RegisterClassID(TSpinningArrowsPane::kClassID, kClassFamilyPane,
                    CreatePaneFromStream<TSpinningArrowsPane>);
    RegisterClassID(TEditNotesDialog::kClassID, kClassFamilyPane, CreatePaneFromStream<TEditNotesDialog>);
    RegisterClassID(TPreferenceDialog::kClassID, kClassFamilyPane, CreatePaneFromStream<TPreferenceDialog>);
    RegisterClassID(TPrefPanel::kClassID, kClassFamilyPane, CreatePaneFromStream<TPrefPanel>);
    RegisterClassID(TStarBrightnessDisplay::kClassID, kClassFamilyPane, CreatePaneFromStream<TStarBrightnessDisplay>);
    RegisterClassID(TSoundPopup::kClassID, kClassFamilyPane, CreatePaneFromStream<TSoundPopup>);
    RegisterClassID(TOptionsDialog::kClassID, kClassFamilyPane, CreatePaneFromStream<TOptionsDialog>);
    RegisterClassID(TGoFilePanel::kClassID, kClassFamilyPane, CreatePaneFromStream<TGoFilePanel>);
    RegisterClassID(TGoFileBrowser::kClassID, kClassFamilyPane, CreatePaneFromStream<TGoFileBrowser>);
}
