// The frame of controls' classes in the class registry: one line per class.

#include "ui/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/divider/TDividerControl.h"
#include "ui/divider/TRightView.h"
#include "ui/divider/TSceneGraphDivider.h"
#include "ui/panels/MultiPanelViews.h"
#include "ui/panels/TPanel.h"
#include "ui/panels/TPanelView.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/themes/TThemeAttachment.h"
#include "ui/toolbars/TNCToolbarView.h"
#include "ui/toolbars/TTimeToolbar.h"
#include "ui/toolbars/TToolbarView.h"

void RegisterUIClasses()
{
    RegisterClassID(TToolbarView::kClassID, TToolbarView::CreateFromStream);
    RegisterClassID(TNCToolbarView::kClassID, TNCToolbarView::CreateFromStream);
    RegisterClassID(TTimeToolbar::kClassID, TTimeToolbar::CreateFromStream);
    RegisterClassID(TPanel::kClassID, TPanel::CreateFromStream);
    RegisterClassID(TPanelView::kClassID, TPanelView::CreateFromStream);
    RegisterClassID(TThemeAttachment::kClassID, kClassFamilyAttachment, TThemeAttachment::CreateFromStream);
    RegisterClassID(TSceneTabs::kClassID, TSceneTabs::CreateFromStream);
    RegisterClassID(TMultiPanelViewAssociatedWithScene::kClassID,
                    TMultiPanelViewAssociatedWithScene::CreateFromStream);
    RegisterClassID(TDataBrowser::kClassID, TDataBrowser::CreateFromStream);
    RegisterClassID(TDividerControl::kClassID, TDividerControl::CreateFromStream);
    RegisterClassID(TSceneGraphDivider::kClassID, TSceneGraphDivider::CreateFromStream);
    RegisterClassID(TRightView::kClassID, TRightView::CreateFromStream);
}
