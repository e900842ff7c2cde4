// The view-resource reader over streams made here: roots, aliases and comments, creators that
// read too little or too much, re-registration, begs blocks after plain panes, failures that
// delete the tree, malformed streams at every cut point, and listener links.

#include "framework/panes/ViewResources.h"

#include "foundation/streams/LDataStream.h"
#include "framework/panes/LButton.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <memory>

using namespace panetest;

namespace {

int sLivePanes = 0;

// A pane that counts the live ones, so that a test sees every leak.
class CountedPane : public LPane {
public:
    explicit CountedPane(LStream* stream) : LPane(stream) { ++sLivePanes; }
    ~CountedPane() override { --sLivePanes; }
    static LRegisteredObject* Create(LStream* stream) { return new CountedPane(stream); }
};

class CountedView : public LView {
public:
    explicit CountedView(LStream* stream) : LView(stream) { ++sLivePanes; }
    ~CountedView() override { --sLivePanes; }
    static LRegisteredObject* Create(LStream* stream) { return new CountedView(stream); }
};

// Reads a pane record and then runs past it.
LRegisteredObject* Greedy(LStream* stream)
{
    auto* pane = new CountedPane(stream);
    for (int i = 0; i < 64; ++i)
        stream->ReadSInt32();
    return pane;
}

// Reads nothing at all.
LRegisteredObject* Lazy(LStream*) { return new CountedPane(nullptr); }

LRegisteredObject* Throwing(LStream*) { ThrowError(-50); }

LRegisteredObject* Aliased(LStream* stream)
{
    auto* pane = new CountedPane(stream);
    pane->SetUserValue(77);
    return pane;
}

struct ReaderFixture : ::testing::Test {
    void SetUp() override
    {
        RegisterFrameworkClasses();
        RegisterClassID(FourCC("cpan"), CountedPane::Create);
        RegisterClassID(FourCC("cvew"), CountedView::Create);
        RegisterClassID(FourCC("gred"), Greedy);
        RegisterClassID(FourCC("lazy"), Lazy);
        RegisterClassID(FourCC("thrw"), Throwing);
        RegisterClassID(FourCC("alis"), Aliased);
        sLivePanes = 0;
        LView::SetDefaultView(nullptr);
        LAttachable::SetDefaultAttachable(nullptr);
    }
    void TearDown() override { EXPECT_EQ(sLivePanes, 0) << "leaked panes"; }

    std::unique_ptr<LRegisteredObject> Read(StreamWriter& writer)
    {
        LDataStream stream(writer.bytes().data(), int32_t(writer.bytes().size()));
        return std::unique_ptr<LRegisteredObject>(ObjectsFromStream(&stream));
    }
    static StreamWriter& View(StreamWriter& w, const char* cls, int32_t id, int32_t super = 0)
    {
        return w.Object(cls).PaneRecord(id, 100, 100, 0, 0, super).ViewRecord(100, 100).EndObject();
    }
    static StreamWriter& Plain(StreamWriter& w, const char* cls, int32_t id, int32_t super = -1)
    {
        return w.Object(cls).PaneRecord(id, 10, 10, 0, 0, super).EndObject();
    }
};

LPane* AsPane(const std::unique_ptr<LRegisteredObject>& object)
{
    return dynamic_cast<LPane*>(object.get());
}

} // namespace

TEST_F(ReaderFixture, AnUnregisteredRootGivesWayToTheNextObject)
{
    StreamWriter w;
    Plain(w, "zzzz", 1, 0);
    Plain(w, "cpan", 2, 0);
    w.Tag("end.");
    auto root = Read(w);
    ASSERT_NE(AsPane(root), nullptr);
    EXPECT_EQ(AsPane(root)->GetPaneID(), 2);
}

TEST_F(ReaderFixture, AnAliasAppliesToTheNextObjectOnlyAndNotInsideItsBlock)
{
    StreamWriter w;
    w.Tag("dopl").Put32(StreamWriter::Code("alis"));
    w.Tag("comm").Put32(3).Put8(1).Put8(2).Put8(3);
    View(w, "cvew", 1); // built as "alis"
    w.Tag("begs");
    Plain(w, "cpan", 2);
    w.Tag("ends");
    View(w, "cvew", 3);
    w.Tag("end.");
    auto root = Read(w);
    ASSERT_NE(AsPane(root), nullptr);
    EXPECT_EQ(AsPane(root)->GetUserValue(), 77);
    EXPECT_EQ(dynamic_cast<LView*>(root.get()), nullptr);
}

TEST_F(ReaderFixture, CreatorsThatReadTooLittleOrTooMuchLeaveTheNextTagAlone)
{
    StreamWriter w;
    View(w, "cvew", 1);
    w.Tag("begs");
    Plain(w, "lazy", 2);
    Plain(w, "gred", 3);
    Plain(w, "cpan", 4);
    w.Tag("ends").Tag("end.");
    auto root = Read(w);
    auto* view = dynamic_cast<LView*>(root.get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetSubPanes().size(), 3u);
    EXPECT_EQ(view->GetSubPanes()[1]->GetPaneID(), 3);
    EXPECT_EQ(view->GetSubPanes()[2]->GetPaneID(), 4);
    EXPECT_FALSE(GetViewReaderAbortFlag());
}

TEST_F(ReaderFixture, RegisteringAnIdAgainReplacesItsCreator)
{
    RegisterClassID(FourCC("rreg"), CountedPane::Create);
    RegisterClassID(FourCC("rreg"), Aliased);
    StreamWriter w;
    Plain(w, "rreg", 1, 0);
    auto root = Read(w);
    EXPECT_EQ(AsPane(root)->GetUserValue(), 77);
}

TEST_F(ReaderFixture, ABlockAfterAPlainPaneLandsInTheEnclosingView)
{
    StreamWriter w;
    View(w, "cvew", 1);
    w.Tag("begs");
    Plain(w, "cpan", 2);
    w.Tag("begs");
    Plain(w, "cpan", 3);
    w.Tag("ends").Tag("ends").Tag("end.");
    auto root = Read(w);
    auto* view = dynamic_cast<LView*>(root.get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetSubPanes().size(), 2u);
    EXPECT_EQ(view->GetSubPanes()[1]->GetPaneID(), 3);
}

TEST_F(ReaderFixture, ASuperviewOfZeroInsideABlockStillMeansTheEnclosingView)
{
    StreamWriter w;
    View(w, "cvew", 1);
    w.Tag("begs");
    Plain(w, "cpan", 2, 0);
    Plain(w, "cpan", 3, 12345);
    w.Tag("ends").Tag("end.");
    auto root = Read(w);
    EXPECT_EQ(dynamic_cast<LView*>(root.get())->GetSubPanes().size(), 2u);
}

TEST_F(ReaderFixture, AThrowingCreatorAbortsAndTheBuiltTreeIsDeleted)
{
    StreamWriter w;
    View(w, "cvew", 1);
    w.Tag("begs");
    Plain(w, "cpan", 2);
    Plain(w, "thrw", 3);
    Plain(w, "cpan", 4);
    w.Tag("ends").Tag("end.");
    auto root = Read(w);
    EXPECT_TRUE(GetViewReaderAbortFlag());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(dynamic_cast<LView*>(root.get())->GetSubPanes().size(), 1u); // stopped there
}

TEST_F(ReaderFixture, EveryCutPointAndMalformedFormEndsCleanly)
{
    StreamWriter good;
    View(good, "cvew", 1);
    good.Tag("begs");
    Plain(good, "cpan", 2);
    good.Tag("comm").Put32(2).Put8(0).Put8(0);
    View(good, "cvew", 3, -1);
    good.Tag("begs");
    Plain(good, "gred", 4);
    good.Tag("ends").Tag("ends").Tag("end.");
    const std::vector<uint8_t> whole = good.bytes();
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        std::vector<uint8_t> bytes(whole.begin(), whole.begin() + long(cut));
        LDataStream stream(bytes.empty() ? nullptr : bytes.data(), int32_t(bytes.size()));
        delete ObjectsFromStream(&stream);
        EXPECT_EQ(sLivePanes, 0) << "cut at " << cut;
    }

    struct Malformed {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    auto objd = [](int32_t length) {
        StreamWriter w;
        w.Tag("objd").Put32(uint32_t(length)).Put32(StreamWriter::Code("cpan"));
        return w.bytes();
    };
    auto comm = [](int32_t length) {
        StreamWriter w;
        w.Tag("comm").Put32(uint32_t(length));
        return w.bytes();
    };
    std::vector<uint8_t> deep;
    for (int i = 0; i < 40; ++i) {
        StreamWriter w;
        View(w, "cvew", i, i == 0 ? 0 : -1);
        w.Tag("begs");
        deep.insert(deep.end(), w.bytes().begin(), w.bytes().end());
    }
    const Malformed cases[] = {
        {"negative objd length", objd(-8)},
        {"objd length below 4", objd(3)},
        {"objd past the end", objd(1000)},
        {"negative comm length", comm(-4)},
        {"comm past the end", comm(1000)},
        {"nesting past 32 levels", deep},
    };
    for (const Malformed& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        delete ObjectsFromStream(&stream);
        EXPECT_TRUE(GetViewReaderAbortFlag()) << c.name;
        EXPECT_EQ(sLivePanes, 0) << c.name;
    }
}

TEST_F(ReaderFixture, ResourcesBuildPanesUnderTheGivenSuperview)
{
    StreamWriter good;
    good.Put16(0);
    View(good, "cvew", 1, -1);
    good.Tag("begs");
    Plain(good, "butn", 2);
    good.Tag("ends").Tag("end.");
    StreamWriter bad;
    bad.Put16(0);
    Plain(bad, "zzzz", 1, 0);
    bad.Tag("end.");
    StreamWriter failing;
    failing.Put16(0);
    View(failing, "cvew", 1, -1);
    failing.Tag("begs");
    Plain(failing, "thrw", 2);
    failing.Tag("ends").Tag("end.");
    StreamWriter links;
    links.Put16(3).Put32(2).Put32(2).Put32(99);
    StreamWriter empty;
    empty.Put16(0);

    // A small resource file in memory holding the four resources.
    const std::vector<ResourceFileEntry> resources = {
        {kViewResourceType, 900, good.bytes()},
        {kViewResourceType, 901, bad.bytes()},
        {kViewResourceType, 902, failing.bytes()},
        {kListenerLinksType, 900, links.bytes()},
        {kListenerLinksType, 901, empty.bytes()},
    };
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(BuildResourceFile(resources, file, error)) << error;
    int16_t refNum = 0;
    ASSERT_EQ(OpenResourceFileFromMemory(file.data(), file.size(), &refNum), 0);

    TestRootView root;
    LPane* pane = CreatePanesFromResource(900, &root, nullptr);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetSuperView(), &root);
    EXPECT_EQ(pane->GetVisibleState(), TriState::On);
    auto* button = dynamic_cast<LButton*>(root.FindPaneByID(2));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetVisibleState(), TriState::On);

    LListener listener;
    LinkListenerToBroadcasters(&listener, &root, 900);
    EXPECT_EQ(button->CountListeners(), 1);
    LListener other;
    LinkListenerToBroadcasters(&other, &root, 901);
    EXPECT_EQ(other.CountBroadcasters(), 0);
    EXPECT_THROW(LinkListenerToBroadcasters(&other, &root, 950), LException);

    EXPECT_THROW(CreatePanesFromResource(901, &root, nullptr), LException);
    const size_t before = root.GetSubPanes().size();
    EXPECT_THROW(CreatePanesFromResource(902, &root, nullptr), LException);
    EXPECT_EQ(root.GetSubPanes().size(), before);
    CloseResFile(refNum);
}
