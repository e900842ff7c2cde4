// The framework's registration of its class ids. The order is the framework's: a later
// registration of the same id by the program replaces the creator. Classes built elsewhere (the
// old pane kinds, pictures, windows, printouts, dialogs, native controls) add their ids here at
// their place in the order, which is: capt gchk gpsh grad gbox popm butn pane pict plac view wind
// prnt radg tabg cicn icnp txbt tbut offv eras cers brda pnta TeRa rgpv mpvw sclv wtha dlog cswt
// tabs itab dtri idtr etxt txtv popb chbx tgbx stxt push rdbt sepl bbut.

#include "framework/panes/ViewResources.h"

#include "framework/controls/LBevelButton.h"
#include "framework/controls/LCheckBox.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LPopupButton.h"
#include "framework/controls/LPushButton.h"
#include "framework/controls/LRadioButton.h"
#include "framework/controls/LSeparatorLine.h"
#include "framework/controls/LStaticText.h"
#include "framework/controls/LTextEditView.h"
#include "framework/controls/LTextGroupBox.h"
#include "framework/controls/LegacyPaneConverters.h"
#include "framework/controls/NativeControlMessages.h"
#include "framework/dialogs/LDialogBox.h"

#include "framework/panes/LButton.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/panes/LPicture.h"
#include "framework/panes/LPlaceHolder.h"
#include "framework/panes/LScrollerView.h"
#include "framework/panes/LTabGroup.h"
#include "framework/panes/LTextButton.h"
#include "framework/panes/PaneAttachments.h"
#include "framework/panes/LOffscreenView.h"
#include "framework/panes/RadioGroups.h"
#include "framework/panes/SmallControls.h"
#include "framework/windows/LPrintout.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/LWindowThemeAttachment.h"

void RegisterFrameworkClasses()
{
    RegisterClassID(FourCC("capt"), ConvertCaption);
    RegisterClassID(FourCC("gchk"), ConvertCheckBox);
    RegisterClassID(FourCC("gpsh"), ConvertPushButton);
    RegisterClassID(FourCC("grad"), ConvertRadioButton);
    RegisterClassID(FourCC("gbox"), ConvertGroupBox);
    RegisterClassID(FourCC("popm"), ConvertPopupMenu);
    RegisterClassID(LButton::kClassID, LButton::CreateFromStream);
    RegisterClassID(LPane::kClassID, LPane::CreateFromStream);
    RegisterClassID(LPicture::kClassID, LPicture::CreateFromStream);
    RegisterClassID(LPlaceHolder::kClassID, LPlaceHolder::CreateFromStream);
    RegisterClassID(LView::kClassID, LView::CreateFromStream);
    RegisterClassID(LOffscreenView::kClassID, LOffscreenView::CreateFromStream);
    RegisterClassID(LWindow::kClassID, LWindow::CreateFromStream);
    RegisterClassID(LPrintout::kClassID, LPrintout::CreateFromStream);
    RegisterClassID(LDialogBox::kClassID, LDialogBox::CreateFromStream);
    RegisterClassID(LRadioGroup::kClassID, LRadioGroup::CreateFromStream);
    RegisterClassID(LTabGroup::kClassID, LTabGroup::CreateFromStream);
    RegisterClassID(LCicnButton::kClassID, LCicnButton::CreateFromStream);
    RegisterClassID(LIconPane::kClassID, LIconPane::CreateFromStream);
    RegisterClassID(LTextButton::kClassID, LTextButton::CreateFromStream);
    RegisterClassID(LToggleButton::kClassID, LToggleButton::CreateFromStream);
    RegisterClassID(LEraseAttachment::kClassID, kClassFamilyAttachment,
                    LEraseAttachment::CreateFromStream);
    RegisterClassID(LColorEraseAttachment::kClassID, kClassFamilyAttachment,
                    LColorEraseAttachment::CreateFromStream);
    RegisterClassID(LBorderAttachment::kClassID, kClassFamilyAttachment,
                    LBorderAttachment::CreateFromStream);
    RegisterClassID(LPaintAttachment::kClassID, kClassFamilyAttachment,
                    LPaintAttachment::CreateFromStream);
    RegisterClassID(TRadioButton::kClassID, TRadioButton::CreateFromStream);
    RegisterClassID(LRadioGroupView::kClassID, LRadioGroupView::CreateFromStream);
    RegisterClassID(LMultiPanelView::kClassID, LMultiPanelView::CreateFromStream);
    RegisterClassID(LScrollerView::kClassID, LScrollerView::CreateFromStream);
    RegisterClassID(LWindowThemeAttachment::kClassID, kClassFamilyAttachment,
                    LWindowThemeAttachment::CreateFromStream);
    RegisterClassID(LTabsControl::kClassID, LTabsControl::CreateFromStream);
    RegisterClassID(LTabsControl::kImplementationClassID, kClassFamilyControlImplementation,
                    LTabsControl::CreateFromStream);
    RegisterClassID(LDisclosureTriangle::kClassID, LDisclosureTriangle::CreateFromStream);
    RegisterClassID(LDisclosureTriangle::kImplementationClassID, kClassFamilyControlImplementation,
                    LDisclosureTriangle::CreateFromStream);
    RegisterClassID(LEditText::kClassID, LEditText::CreateFromStream);
    RegisterClassID(LTextEditView::kClassID, LTextEditView::CreateFromStream);
    RegisterClassID(LPopupButton::kClassID, LPopupButton::CreateFromStream);
    RegisterClassID(LCheckBox::kClassID, LCheckBox::CreateFromStream);
    RegisterClassID(LTextGroupBox::kClassID, LTextGroupBox::CreateFromStream);
    RegisterClassID(LStaticText::kClassID, LStaticText::CreateFromStream);
    RegisterClassID(LPushButton::kClassID, LPushButton::CreateFromStream);
    RegisterClassID(LRadioButton::kClassID, LRadioButton::CreateFromStream);
    RegisterClassID(LSeparatorLine::kClassID, LSeparatorLine::CreateFromStream);
    RegisterClassID(LBevelButton::kClassID, LBevelButton::CreateFromStream);
    InstallNativeControlHandlers();
}
