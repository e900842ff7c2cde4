// The Go command of an options file: the file's options become the defaults and every layer of
// the document's situation takes them, as one step that Undo and Redo swap whole.

#include "app/documents/tests/DocumentTestSupport.h"

#include "app/savedviews/TGoMenu.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "framework/menus/LMenu.h"
#include "framework/shell/LAction.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/OptionsRegistry.h"
#include "layers/options/TLabelOptions.h"
#include "layers/options/UOptions.h"
#include "layers/tests/TestLayers.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace document_test;

namespace {

constexpr FourCharCode kTestLabelsKind = FourCC("TLSo");
constexpr int32_t kLabelsHandler = 9100;

using TestLabelOptions = layer_test::KindOptions<TLabelOptions>;

TOptions* MakeTestLabelOptions(int32_t handlerID)
{
    return new TestLabelOptions(kTestLabelsKind, handlerID, 3000, "Test Labels");
}

class GoOptionsCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        nc_test::TempFolder& tree = world.folder;
        setenv("HOME", tree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", tree.Path("home/.local/share").c_str(), 1);
        tree.MakeFolder("home");
        tree.MakeFolder("program/Data");
        RecordProgramFolderPath(tree.Path("program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        ASSERT_TRUE(LocateDataFolder());
        TestLabelOptions::Register<kTestLabelsKind>();
        RegisterOptionsClass(TSituationOptions::kClassID,
                             [](LStream* stream) -> TOptions* { return new TSituationOptions(stream); });
        TSituation::CreateDefaultOptions();
        world.situationWorld.mHandlers.AddHandler(
            new layer_test::TestHandler(kLabelsHandler, kLabelsHandler, &MakeTestLabelOptions, "Test Labels"));
        manager = std::make_unique<UOptions>(world.situationWorld.mHandlers);
        UOptions::SetProgramOptions(manager.get());

        TValueList values;
        values.SetString(LabelDefaults().MakeKey(10091, 5), LStr255("0.75"), false);
        tree.MakeFolder("Go");
        ASSERT_EQ(0, values.WriteFile(tree.Spec("Go/Bright.nco")));
        gNextGoCommand = kFirstGoCommand;
        goMenu.BuildMenu(&menu, 0, 0, LStr255((tree.Path("Go") + "/").c_str()));
        GetDocumentServices().obeyGoCommand = [this](CommandT command, TNocturoDoc& target) {
            goMenu.OpenItemForCommand(command, target);
        };
        document = std::make_unique<TNocturoDoc>(nullptr);
    }
    void TearDown() override
    {
        document.reset();
        UOptions::SetProgramOptions(nullptr);
        manager.reset();
        SetSituationOptionsPair(nullptr, nullptr);
        ResetProgramFoldersForTesting();
        UnregisterOptionsClass(kTestLabelsKind);
        UnregisterOptionsClass(TSituationOptions::kClassID);
    }
    TOptions& LabelDefaults()
    {
        return *world.situationWorld.mHandlers.GetHandler(kLabelsHandler)->GetDefaultOptions();
    }
    TOptions& Labels() { return *document->GetSituation().FindLayerById(kLabelsHandler)->GetOptions(); }

    StDocumentWorld world;
    std::unique_ptr<UOptions> manager;
    LMenu menu{CreatePopupMenu(), nullptr, 0};
    TGoMenu goMenu;
    std::unique_ptr<TNocturoDoc> document;
};

TEST_F(GoOptionsCommand, AnOptionsFileIsAppliedAsOneStepThatUndoAndRedoSwap)
{
    ASSERT_EQ(1u, goMenu.GetTranslationItems().size());
    EXPECT_EQ(FourCC("xOPT"), goMenu.FindItem(11100)->fileType);
    Labels().SetBrightness(0.3);
    TMultiUndoer& undoer = *document->GetSituation().GetUndoer();
    const int32_t steps = undoer.CountActions();

    EXPECT_TRUE(document->DoCommand(11100, nullptr));
    EXPECT_EQ(0.75, Labels().GetBrightness());
    ASSERT_EQ(steps + 1, undoer.CountActions());
    EXPECT_EQ(LStr255(int16_t(11000), int16_t(49)).ToStdString(),
              undoer.GetActionAt(1)->GetUndoText().ToStdString());
    undoer.DoUndo();
    EXPECT_EQ(0.3, Labels().GetBrightness());
    EXPECT_EQ(0.3, LabelDefaults().GetBrightness());
    undoer.DoRedo();
    EXPECT_EQ(0.75, Labels().GetBrightness());
}

TEST_F(GoOptionsCommand, AnOptionsFileThatCannotBeReadChangesNothingAndPostsNothing)
{
    world.folder.Write("Go/Bright.nco", "<Value key=\"x");
    Labels().SetBrightness(0.3);
    const int32_t steps = document->GetSituation().GetUndoer()->CountActions();
    EXPECT_TRUE(document->DoCommand(11100, nullptr));
    EXPECT_EQ(0.3, Labels().GetBrightness());
    EXPECT_EQ(0.3, LabelDefaults().GetBrightness()); // the defaults the command started from
    EXPECT_EQ(steps, document->GetSituation().GetUndoer()->CountActions());
}

} // namespace
