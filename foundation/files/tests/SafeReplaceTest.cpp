// Safe replacement: exchanges, copies over files, interrupted writes.

#include "foundation/files/SafeReplace.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "platform/powerplant/LException.h"

#include <stdexcept>

using nc_test::TempFolder;
namespace fs = std::filesystem;

namespace {

int CountEntries(const TempFolder& folder)
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Root()))
        ++n;
    return n;
}

}  // namespace

TEST(SafeReplace, ExchangeSwapsContents)
{
    TempFolder folder;
    folder.Write("first", "abc");
    folder.Write("second", "defgh");
    EXPECT_EQ(ExchangeFiles(folder.Spec("first"), folder.Spec("second")), noErr);
    EXPECT_EQ(folder.Read("first"), "defgh");
    EXPECT_EQ(folder.Read("second"), "abc");
    EXPECT_EQ(CountEntries(folder), 2);

    EXPECT_EQ(ExchangeFiles(folder.Spec("missing"), folder.Spec("second")), fnfErr);
    EXPECT_EQ(folder.Read("second"), "abc");
    EXPECT_FALSE(fs::exists(folder.Path("missing")));
}

TEST(SafeReplace, CopyReplacesAndNeverHarmsTheSource)
{
    TempFolder folder;
    folder.Write("source", "new content");
    folder.Write("target", "old");
    EXPECT_EQ(CopyFileReplacing(folder.Spec("source"), folder.Spec("target")), noErr);
    EXPECT_EQ(folder.Read("target"), "new content");
    EXPECT_EQ(CopyFileReplacing(folder.Spec("missing"), folder.Spec("target")), wPrErr);
    EXPECT_EQ(folder.Read("target"), "new content");  // the old content survives a failed copy
    EXPECT_EQ(CopyFileReplacing(folder.Spec("source"), folder.Spec("source")), wPrErr);
    EXPECT_EQ(folder.Read("source"), "new content");
    EXPECT_EQ(CopyFileReplacing(folder.Spec("source"), folder.Spec("no/folder/target")), wPrErr);
    EXPECT_EQ(CountEntries(folder), 2);
}

TEST(SafeReplace, InterruptedReplacementLeavesTheOldFileAndNoTemporary)
{
    TempFolder folder;
    folder.Write("prefs.txt", "old settings");
    FSSpec target = folder.Spec("prefs.txt");
    auto writeHalfThenFail = [](int16_t refNum) {
        int32_t count = 4;
        ThrowIfError(FSWrite(refNum, &count, "new "));
        ThrowError(dskFulErr);
    };
    EXPECT_EQ(ReplaceFileSafely(target, writeHalfThenFail), dskFulErr);
    EXPECT_EQ(folder.Read("prefs.txt"), "old settings");
    EXPECT_EQ(CountEntries(folder), 1);

    EXPECT_THROW(ReplaceFileSafely(target, [](int16_t) { throw std::runtime_error("stop"); }), std::runtime_error);
    EXPECT_EQ(folder.Read("prefs.txt"), "old settings");
    EXPECT_EQ(CountEntries(folder), 1);

    EXPECT_EQ(ReplaceFileContents(target, "new settings", 12), noErr);
    EXPECT_EQ(folder.Read("prefs.txt"), "new settings");
    EXPECT_EQ(CountEntries(folder), 1);
    EXPECT_EQ(ReplaceFileContents(folder.Spec("fresh.txt"), "x", 1), noErr);
    EXPECT_EQ(folder.Read("fresh.txt"), "x");
    EXPECT_EQ(ReplaceFileContents(folder.Spec("no/folder/x"), "x", 1), dirNFErr);
}

TEST(SafeReplace, TemporaryFilesAreHiddenBesideTheirTarget)
{
    TempFolder folder;
    FSSpec temp {};
    ASSERT_EQ(MakeTempFileBeside(folder.Spec("doc.NCF"), temp), noErr);
    std::string name = FSSpecPath(temp);
    EXPECT_EQ(name.rfind(folder.Path(".doc.NCF."), 0), 0u) << name;
    FSSpec other {};
    ASSERT_EQ(MakeTempFileBeside(folder.Spec("doc.NCF"), other), noErr);
    EXPECT_NE(FSSpecPath(other), name);
}

TEST(SafeReplace, AReplacementKeepsThePermissionBitsAndWritesThroughALink)
{
    TempFolder folder;
    folder.Write("sky.NCF", "old");
    fs::permissions(folder.Path("sky.NCF"), fs::perms(0644), fs::perm_options::replace);
    fs::create_symlink(folder.Path("sky.NCF"), folder.Path("shortcut"));
    EXPECT_EQ(ReplaceFileContents(folder.Spec("shortcut"), "new", 3), noErr);
    EXPECT_TRUE(fs::is_symlink(folder.Path("shortcut")));
    EXPECT_EQ(folder.Read("sky.NCF"), "new");
    EXPECT_EQ(fs::perms(0644), fs::status(folder.Path("sky.NCF")).permissions() & fs::perms::all);
    EXPECT_EQ(CountEntries(folder), 2);

    // A link whose target is missing is replaced by the new file itself.
    fs::create_symlink(folder.Path("gone"), folder.Path("dangling"));
    EXPECT_EQ(ReplaceFileContents(folder.Spec("dangling"), "x", 1), noErr);
    EXPECT_FALSE(fs::is_symlink(folder.Path("dangling")));
    EXPECT_EQ(folder.Read("dangling"), "x");
}
