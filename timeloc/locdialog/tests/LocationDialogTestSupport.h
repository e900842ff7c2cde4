#pragma once
// What the location dialog's tests share: the program's resources and window classes, the
// application on duty, the body database read from the planet file built beside the program
// with the body menus made from it, the home location on the Earth, and a document situation
// with an undoer.

#include "astro/ClassRegistration.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/LControl.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "render/ClassRegistration.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/tests/SituationFakes.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/tests/SolarSystemTestSupport.h"
#include "timeloc/locdialog/BodyMenus.h"
#include "timeloc/locdialog/LocationDialogClasses.h"
#include "timeloc/locdialog/TLocationDialog.h"
#include "timeloc/locdialog/TPlanetPopup.h"
#include "timeloc/location/LocationMapClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace locdialog_test {

inline void RegisterClassesOnce()
{
    static const bool registered = [] {
        RegisterFrameworkControlClasses();
        RegisterAstroClasses();
        RegisterLocationDialogClasses();
        RegisterRenderClasses();
        RegisterLocationMapClasses();
        return true;
    }();
    (void)registered;
}

inline std::string Text(const LPane* pane)
{
    LStr255 text;
    if (pane != nullptr)
        pane->GetText(text);
    return text.ToStdString();
}

inline int32_t ValueOf(LView& view, int32_t paneID)
{
    LPane* pane = view.FindPaneByID(paneID);
    return pane != nullptr ? pane->GetValue() : -1;
}

// Types the text into a field of the view and lets it report the change, as a user's typing does.
inline void Type(LView& view, int32_t paneID, const char* text)
{
    LPane* pane = view.FindPaneByID(paneID);
    ASSERT_NE(pane, nullptr) << "no pane " << paneID;
    pane->SetText(LStr255(text));
    windowtest::Drain();
}

class LocationDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        RegisterClassesOnce();
        ASSERT_TRUE(world.loaded) << "build the planet data file first";
        BuildBodyMenus();
        // No scene steps a flight here: applied places are taken at once.
        GetSituationServices().preferences.animateLocationChanges = false;
        application = std::make_unique<windowtest::TestApplication>();
        document = std::make_unique<TSituation>(application.get(), false);
        // The document whose state the situation's undoable changes put back.
        fakeDocument = std::make_unique<situation_test::FakeDocument>(*document);
        GetSituationServices().findDocument = [this](TSituation* s) -> TSituationDocument* {
            return s == document.get() ? fakeDocument.get() : nullptr;
        };
    }
    void TearDown() override
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
            if (dynamic_cast<TLocationDialog*>(window) != nullptr)
                delete window;
        GetSituationServices().findDocument = nullptr;
        fakeDocument.reset();
        document.reset();
        windowtest::Drain();
        TSituation::DeleteDefault(); // made under the application when a change was applied
        application.reset();
        DisposeBodyMenus();
    }

    // A dialog of the view opened on the document's situation, as command 4002 makes it.
    TLocationDialog* OpenOnDocument(int16_t viewID = 2000)
    {
        LWindow* window = LWindow::CreateFromResource(viewID, application.get());
        auto* dialog = dynamic_cast<TLocationDialog*>(window);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) {
            delete window;
            return nullptr;
        }
        LinkListenerToBroadcasters(dialog, dialog, viewID);
        EXPECT_EQ(AdoptLocationDialog(dialog, document.get()), dialog);
        dialog->Show();
        return dialog;
    }
    static void Click(TLocationDialog& dialog, int32_t paneID)
    {
        auto* button = dynamic_cast<LControl*>(dialog.FindPaneByID(paneID));
        ASSERT_NE(button, nullptr);
        button->BroadcastValueMessage();
    }
    static void Send(TLocationDialog& dialog, MessageT message, int32_t value = 0)
    {
        TMessage m(message, value, nullptr);
        dialog.ListenToMessage(m);
    }
    static size_t CountDialogs()
    {
        size_t count = 0;
        for (LWindow* window : LWindow::GetWindowList())
            count += dynamic_cast<TLocationDialog*>(window) != nullptr;
        return count;
    }
    TPlanetLocation* DocumentPlace() { return dynamic_cast<TPlanetLocation*>(document->GetLocation()); }

    solarsystem_test::StSolarSystemWorld world;
    std::unique_ptr<windowtest::TestApplication> application;
    std::unique_ptr<TSituation> document;
    std::unique_ptr<situation_test::FakeDocument> fakeDocument;
};

} // namespace locdialog_test
