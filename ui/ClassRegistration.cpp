// The frame of controls' classes in the class registry: one line per class.

#include "ui/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "ui/background/TLightPollutionSourceDialog.h"
#include "ui/buttonbar/LButtonBar.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/databrowser/TInlineEditTextImp.h"
#include "ui/divider/TDividerControl.h"
#include "ui/divider/TRightView.h"
#include "ui/divider/TSceneGraphDivider.h"
#include "ui/controls/LGAColorSwatchControl.h"
#include "ui/controls/TChoiceButton.h"
#include "ui/controls/TCircularSlider.h"
#include "ui/controls/TCluster.h"
#include "ui/controls/TWellView.h"
#include "ui/controls/TColourSwatchControl.h"
#include "ui/controls/TFloatField.h"
#include "ui/controls/TFontPopup.h"
#include "ui/controls/TFloatRangeField.h"
#include "ui/controls/TIntegerField.h"
#include "ui/controls/TLiveField.h"
#include "ui/controls/TNeoSlider.h"
#include "ui/controls/TTextureButton.h"
#include "ui/controls/TTextureCheckbox.h"
#include "ui/controls/ZBasicTextButton.h"
#include "ui/dateview/TEditDateView.h"
#include "ui/floaters/ToolFloaters.h"
#include "ui/info/TInfoBrowser.h"
#include "ui/info/TInfoPanel.h"
#include "ui/panels/MultiPanelViews.h"
#include "ui/panels/TPanel.h"
#include "ui/panels/TPanelView.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/themes/TThemeAttachment.h"
#include "ui/toolbars/TLogPopup.h"
#include "ui/toolbars/TNCToolbarView.h"
#include "ui/options/TOptionsBrowser.h"
#include "ui/options/TOptionsPanel.h"
#include "ui/toolbars/TTimeToolbar.h"
#include "ui/toolbars/TToolbarView.h"
#include "ui/toolbars/TZoomSlider.h"

void RegisterUIClasses()
{
    RegisterClassID(TToolbarView::kClassID, TToolbarView::CreateFromStream);
    RegisterClassID(TLightPollutionSourceDialog::kClassID, TLightPollutionSourceDialog::CreateFromStream);
    RegisterClassID(TNCToolbarView::kClassID, TNCToolbarView::CreateFromStream);
    RegisterClassID(TTimeToolbar::kClassID, TTimeToolbar::CreateFromStream);
    RegisterClassID(TLogPopup::kClassID, TLogPopup::CreateFromStream);
    RegisterClassID(LButtonBar::kClassID, LButtonBar::CreateFromStream);
    RegisterClassID(TPanel::kClassID, TPanel::CreateFromStream);
    RegisterClassID(TPanelView::kClassID, TPanelView::CreateFromStream);
    RegisterClassID(TThemeAttachment::kClassID, kClassFamilyAttachment, TThemeAttachment::CreateFromStream);
    RegisterClassID(TSceneTabs::kClassID, TSceneTabs::CreateFromStream);
    RegisterClassID(TMultiPanelViewAssociatedWithScene::kClassID,
                    TMultiPanelViewAssociatedWithScene::CreateFromStream);
    RegisterClassID(TDataBrowser::kClassID, TDataBrowser::CreateFromStream);
    RegisterClassID(TInfoBrowser::kClassID, TInfoBrowser::CreateFromStream);
    RegisterClassID(TInfoPanel::kClassID, TInfoPanel::CreateFromStream);
    RegisterClassID(TOptionsBrowser::kClassID, TOptionsBrowser::CreateFromStream);
    RegisterClassID(TOptionsPanel::kClassID, TOptionsPanel::CreateFromStream);
    RegisterClassID(TDebugFloater::kClassID, TDebugFloater::CreateFromStream);
    RegisterClassID(TGizmoFloater::kClassID, TGizmoFloater::CreateFromStream);
    RegisterClassID(TConvertToolFloater::kClassID, TConvertToolFloater::CreateFromStream);
    RegisterClassID(TInlineEditTextImp::kClassID, kClassFamilyControlImplementation,
                    TInlineEditTextImp::CreateFromStream);
    RegisterClassID(TDividerControl::kClassID, TDividerControl::CreateFromStream);
    RegisterClassID(TSceneGraphDivider::kClassID, TSceneGraphDivider::CreateFromStream);
    RegisterClassID(TRightView::kClassID, TRightView::CreateFromStream);
    RegisterClassID(TNeoSlider::kClassID, TNeoSlider::CreateFromStream);
    RegisterClassID(TEditDateView::kClassID, TEditDateView::CreateFromStream);
    RegisterClassID(TCircularSlider::kClassID, TCircularSlider::CreateFromStream);
    RegisterClassID(TClusteredCheckBox::kClassID, TClusteredCheckBox::CreateFromStream);
    RegisterClassID(TClusteredPopup::kClassID, TClusteredPopup::CreateFromStream);
    RegisterClassID(TWellView::kClassID, TWellView::CreateFromStream);
    RegisterClassID(TFontPopup::kClassID, TFontPopup::CreateFromStream);
    RegisterClassID(TIntegerField::kClassID, TIntegerField::CreateFromStream);
    RegisterClassID(TFloatField::kClassID, TFloatField::CreateFromStream);
    RegisterClassID(TFloatRangeField::kClassID, TFloatRangeField::CreateFromStream);
    RegisterClassID(TLiveField::kClassID, TLiveField::CreateFromStream);
    RegisterClassID(LGAColorSwatchControl::kClassID, LGAColorSwatchControl::CreateFromStream);
    RegisterClassID(TColourSwatchControl::kClassID, TColourSwatchControl::CreateFromStream);
    RegisterClassID(ZBasicTextButton::kClassID, ZBasicTextButton::CreateFromStream);
    RegisterClassID(TChoiceButton::kClassID, TChoiceButton::CreateFromStream);
    RegisterClassID(TChoiceTitleButton::kClassID, TChoiceTitleButton::CreateFromStream);
    RegisterClassID(TTextureButton::kClassID, TTextureButton::CreateFromStream);
    RegisterClassID(TTextureCheckbox::kClassID, TTextureCheckbox::CreateFromStream);
    RegisterClassID(TZoomSlider::kClassID, TZoomSlider::CreateFromStream);
}
