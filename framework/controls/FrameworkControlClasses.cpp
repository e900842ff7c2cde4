// The framework's control classes that only the program registers: one line per class.

#include "framework/controls/FrameworkControlClasses.h"

#include "framework/controls/LPopupButton.h"
#include "framework/controls/LScrollBar.h"
#include "framework/controls/LThemeTextBox.h"
#include "framework/controls/THelpButton.h"
#include "framework/resources/ClassRegistry.h"

void RegisterFrameworkControlClasses()
{
    RegisterClassID(TComboBox::kClassID, kClassFamilyPane, &TComboBox::CreateFromStream);
    RegisterClassID(LThemeTextBox::kClassID, kClassFamilyPane, &LThemeTextBox::CreateFromStream);
    RegisterClassID(THelpButton::kClassID, kClassFamilyPane, &THelpButton::CreateFromStream);
    RegisterClassID(LScrollBar::kClassID, kClassFamilyPane, &LScrollBar::CreateFromStream);
}
