// View resources and listener links from their sources: lengths, tags and fields in record
// order, and the errors that stop the build.

#include "tools/rescomp/ResourceCompiler.h"

#include "framework/panes/LButton.h"
#include "framework/panes/LView.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/MacResources.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

using namespace rescomp;

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(uint8_t(v));
    return out;
}

void Append(std::vector<uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + 4);
}

} // namespace

TEST(ViewSources, ASketchCompilesToItsTaggedStream)
{
    const std::string source = R"(# a panel with one button
objd view {
    pane 'Pnl1' 300 200 visible enabled bind(left top right bottom) 0 0 user 0 super 0
    view 300 200 0 0 1 1 0
}
begs
    comm "the OK button"
    objd butn {
        pane 'OKbt' 80 20 visible enabled bind(right bottom) 210 170 user 0 super -1
        control 900 0 0 1
        fourcc 'PICT'  int16 128  int16 129
    }
ends
end
)";
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileViewResource(source, "PPob/128.txt", data, errors)) << errors[0];
    std::vector<uint8_t> expected = Bytes({0, 1});
    Append(expected, "objd");
    expected.insert(expected.end(), {0, 0, 0, 4 + 30 + 26});
    Append(expected, "view");
    Append(expected, "Pnl1");
    expected.insert(expected.end(), {1, 44, 0, 200, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0});
    expected.insert(expected.end(), {0, 0, 1, 44, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     1, 0, 0, 0, 1, 0, 0});
    Append(expected, "begs");
    Append(expected, "comm");
    expected.insert(expected.end(), {0, 0, 0, 13});
    for (char c : std::string("the OK button"))
        expected.push_back(uint8_t(c));
    Append(expected, "objd");
    expected.insert(expected.end(), {0, 0, 0, 4 + 30 + 16 + 8});
    Append(expected, "butn");
    ASSERT_GE(data.size(), expected.size());
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + long(expected.size())), expected);
    // The button's superview, its fields and the closing tags.
    const std::vector<uint8_t> tail = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 3, 132, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 1, 'P', 'I', 'C', 'T', 0, 128, 0, 129,
                                       'e', 'n', 'd', 's', 'e', 'n', 'd', '.'};
    EXPECT_EQ(std::vector<uint8_t>(data.end() - long(tail.size()), data.end()), tail);
}

TEST(ViewSources, BadSourcesStopTheBuildNamingTheLine)
{
    std::string deep;
    for (int i = 0; i < 33; ++i)
        deep += "objd view { pane 1 1 1 0 0 user 0 super -1 }\nbegs\n";
    struct Case {
        std::string source;
        std::string error;
    } cases[] = {
        {"objd pane {\n pane 1 10 10 0 0 user 0 super 5 }\nend\n",
         "x.txt:2: the superview must be -1 (or 0 for the root object)"},
        {"objd pane { pane 1 10 10 0 0 user 0 super 0 }\nobjd pane {\n pane 2 10 10 0 0 user 0 "
         "super 0 }\nend\n",
         "x.txt:3: the superview must be -1 (or 0 for the root object)"},
        {"objd pane {\n  width 3 }\n", "x.txt:2: unknown field \"width\""},
        {deep, "x.txt:64: objects nest deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data;
        std::vector<std::string> errors;
        EXPECT_FALSE(CompileViewResource(c.source, "x.txt", data, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], c.error);
    }
}

TEST(ViewSources, ListenerLinksCountTheirIds)
{
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileListenerLinks("'OKbt' 900 # the two buttons\n", "RidL/1.txt", data, errors));
    EXPECT_EQ(data, Bytes({0, 2, 'O', 'K', 'b', 't', 0, 0, 3, 132}));
    ASSERT_TRUE(CompileListenerLinks("", "RidL/2.txt", data, errors));
    EXPECT_EQ(data, Bytes({0, 0}));
    EXPECT_FALSE(CompileListenerLinks("12 twelve\n", "RidL/3.txt", data, errors));
}

// ---- End to end: a compiled view built by the framework's reader ----


TEST(ViewSources, ACompiledViewBuildsItsPaneTree)
{
    const std::string source = R"(
objd view {
    pane 'Pnl1' 300 200 visible enabled bind(left top right bottom) 0 0 user 0 super 0
    view 300 200 0 0 1 1 0
}
begs
    objd butn {
        pane 'OKbt' 80 20 visible enabled bind(right bottom) 210 170 user 0 super -1
        control 900 0 0 1
        fourcc 'PICT'  int16 128  int16 129
    }
ends
end
)";
    std::vector<uint8_t> view;
    std::vector<uint8_t> links;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileViewResource(source, "PPob/128.txt", view, errors));
    ASSERT_TRUE(CompileListenerLinks("'OKbt'", "RidL/128.txt", links, errors));
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(BuildResourceFile({{FourCC("PPob"), 128, view}, {FourCC("RidL"), 128, links}},
                                  file, error));
    int16_t refNum = 0;
    ASSERT_EQ(OpenResourceFileFromMemory(file.data(), file.size(), &refNum), 0);
    RegisterFrameworkClasses();

    std::unique_ptr<LPane> root(CreatePanesFromResource(128, nullptr, nullptr));
    auto* panel = dynamic_cast<LView*>(root.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPaneID(), int32_t(FourCC("Pnl1")));
    auto* button = dynamic_cast<LButton*>(panel->FindPaneByID(int32_t(FourCC("OKbt"))));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetValueMessage(), 900);
    EXPECT_EQ(button->GetGraphicsKind(), FourCC("PICT"));
    EXPECT_EQ(button->GetPushedID(), 129);
    panel->ResizeBy(10, 5, false);
    int32_t h = 0;
    int32_t v = 0;
    button->GetFrameLocation(h, v);
    EXPECT_EQ(h, 220);
    EXPECT_EQ(v, 175);

    LListener listener;
    LinkListenerToBroadcasters(&listener, panel, 128);
    EXPECT_TRUE(button->HasListener(&listener));
    root.reset();
    CloseResFile(refNum);
}
