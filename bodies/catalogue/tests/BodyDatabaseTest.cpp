// The body database over real files: where a body's record goes, saving and deleting without
// ever writing the catalogue file, the load that merges, overrides, sorts and links, the save at
// quit, and files cut or damaged anywhere.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/TSingleStageElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LHandleStream.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void AppendSInt32(std::vector<uint8_t>& bytes, int32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(uint32_t(value) >> shift));
}

int32_t SInt32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return int32_t(uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                   uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]));
}

// A body of the kind with an orbit of the semi-major axis (the sort key of planets and moons).
std::unique_ptr<TStaticPlanet> MakeBody(int32_t identifier, int32_t parent, double axis,
                                        const char* name, int32_t kind = kBodyPlanet)
{
    auto body = std::make_unique<TStaticPlanet>(identifier, parent);
    TSingleStageCoefficients coefficients;
    coefficients.a0 = axis;
    coefficients.L1 = 1.0;
    body->AdoptElements(new TSingleStageElements(0.0, 0, coefficients));
    body->SetKind(kind);
    body->SetName(LStr255(name).ConstTextPtr());
    return body;
}

std::vector<uint8_t> Record(const TStaticPlanet& body)
{
    LHandleStream stream;
    TPlanetDI::WriteBodyRecord(stream, body);
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

std::vector<uint8_t> Record(int32_t identifier, int32_t parent, double axis, const char* name)
{
    return Record(*MakeBody(identifier, parent, axis, name));
}

std::vector<uint8_t> BodyFile(int32_t role, const std::vector<std::vector<uint8_t>>& records)
{
    std::vector<uint8_t> bytes = {kBodyDataFileKind};
    AppendSInt32(bytes, role);
    AppendSInt32(bytes, 3);
    bytes.insert(bytes.end(), {0x42, 0x42, 0x42});
    AppendSInt32(bytes, int32_t(records.size()));
    for (const auto& record : records)
        bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// The type byte of every record of a file image.
std::vector<uint8_t> RecordTypes(const std::vector<uint8_t>& image)
{
    if (image.size() < 13)
        return {};
    const int32_t block = SInt32At(image, 5);
    const int32_t count = SInt32At(image, size_t(9 + block));
    std::vector<uint8_t> types;
    size_t at = size_t(13 + block);
    for (int32_t record = 0; record < count; ++record) {
        types.push_back(image[at]);
        at += 5 + size_t(SInt32At(image, at + 1));
    }
    return types;
}

class BodyDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        RegisterElementSetClasses();
        folder = fs::path(::testing::TempDir()) /
                 ("nocturo-bodydb-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        userPath = (folder / "User Bodies.ncd").string();
        FSSpec spec{};
        ASSERT_EQ(PathToFSSpec(userPath.c_str(), spec, true), 0);
        database.SetUserFileLocation(spec);
        database.SetReporter([this](const std::string& message) { reports.push_back(message); });
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    static std::vector<uint8_t> Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Register(TPlanetDI& db, const std::string& path)
    {
        FSSpec spec{};
        ASSERT_EQ(PathToFSSpec(path.c_str(), spec), 0);
        auto* file = new LFileStream(spec);
        file->OpenDataFork(fsRdPerm);
        db.AddDataFile(file);
    }
    // The catalogue: the Sun, the Earth, Mars.
    std::string WriteCatalogue()
    {
        return Write("Planets.ncd", BodyFile(kCatalogueFileRole, {Record(1, 0, 0.0, "Sun"),
                                                                   Record(4, 1, 1.0, "Earth"),
                                                                   Record(5, 1, 1.5, "Mars")}));
    }
    // A new database over the files, loaded.
    std::unique_ptr<TPlanetDI> Reload(const std::vector<std::string>& paths)
    {
        auto db = std::make_unique<TPlanetDI>();
        db->SetReporter([this](const std::string& message) { reports.push_back(message); });
        FSSpec spec{};
        EXPECT_EQ(PathToFSSpec(userPath.c_str(), spec, true), 0);
        db->SetUserFileLocation(spec);
        for (const std::string& path : paths)
            Register(*db, path);
        EXPECT_TRUE(db->LoadBodies());
        return db;
    }

    fs::path folder;
    std::string userPath;
    TPlanetDI database;
    std::vector<std::string> reports;
};

TEST_F(BodyDatabase, ScanFindsTheLastRecordAndCountsOnlyWithTheParent)
{
    const std::string path =
        Write("a.ncd", BodyFile(kUserFileRole, {Record(100, 4, 1.0, "A"), Record(7, 1, 2, "B"),
                                                Record(100, 4, 1.0, "A again")}));
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpec(path.c_str(), spec), 0);
    LFileStream file(spec);
    file.OpenDataFork(fsRdPerm);

    BodyFileScan scan = TPlanetDI::ScanFileForBody(file, 100, 7);
    EXPECT_TRUE(scan.bodyFound);
    EXPECT_TRUE(scan.parentFound);
    EXPECT_EQ(scan.bodyPosition, 3);
    EXPECT_EQ(scan.recordCount, 3);

    scan = TPlanetDI::ScanFileForBody(file, 55, 56);
    EXPECT_FALSE(scan.bodyFound);
    EXPECT_FALSE(scan.parentFound);
    EXPECT_EQ(scan.bodyPosition, -999);
    EXPECT_EQ(scan.recordCount, -999);
    EXPECT_TRUE(TPlanetDI::IsUserFile(file));
}

TEST_F(BodyDatabase, NewBodiesUnderTheCatalogueGoToANewUserFileInOrder)
{
    const std::string catalogue = WriteCatalogue();
    const std::vector<uint8_t> catalogueBytes = Bytes(catalogue);
    Register(database, catalogue);

    auto first = MakeBody(100, 4, 0.01, "First");
    auto second = MakeBody(101, 4, 0.02, "Second");
    auto untouched = MakeBody(102, 4, 0.03, "Untouched");
    database.SaveBody(*untouched); // not marked changed: nothing, not even a user file
    EXPECT_FALSE(fs::exists(userPath));

    first->SetEditedUnsaved(true);
    second->SetEditedUnsaved(true);
    database.SaveBody(*first);
    ASSERT_TRUE(fs::exists(userPath));
    database.SaveBody(*second);

    const std::vector<uint8_t> user = Bytes(userPath);
    EXPECT_EQ(user[4], kUserFileRole);
    EXPECT_EQ(SInt32At(user, 9), 2);
    EXPECT_EQ(RecordTypes(user), (std::vector<uint8_t>{kRecordUserBody, kRecordUserBody}));
    EXPECT_EQ(Bytes(catalogue), catalogueBytes);

    // Saved again, a body keeps its record and the count stays.
    second->SetRadius(1e-6);
    database.SaveBody(*second);
    EXPECT_EQ(SInt32At(Bytes(userPath), 9), 2);
    int32_t position = 0;
    EXPECT_NE(database.FindFileForWriting(*second, position), nullptr);
    EXPECT_EQ(position, 2);
}

TEST_F(BodyDatabase, ANewBodyJoinsTheUserFileThatHoldsItsParent)
{
    Register(database, WriteCatalogue());
    const std::string other = Write("Other.ncd", BodyFile(kUserFileRole, {Record(300, 1, 9, "X")}));
    const std::string holder =
        Write("Holder.ncd", BodyFile(kUserFileRole, {Record(200, 1, 3, "Parent")}));
    Register(database, other);
    Register(database, holder);

    auto moon = MakeBody(201, 200, 0.001, "Moon of Parent", kBodyMoon);
    moon->SetEditedUnsaved(true);
    database.SaveBody(*moon);
    EXPECT_EQ(SInt32At(Bytes(holder), 12), 2);
    EXPECT_EQ(SInt32At(Bytes(other), 12), 1);

    // A body whose parent lies in no file cannot be placed.
    auto orphan = MakeBody(400, 999, 1, "Orphan");
    orphan->SetEditedUnsaved(true);
    database.SaveBody(*orphan);
    EXPECT_FALSE(fs::exists(userPath));
}

TEST_F(BodyDatabase, AChangedCatalogueBodyComesBackOnceWithTheUsersValues)
{
    const std::string catalogue = WriteCatalogue();
    const std::vector<uint8_t> catalogueBytes = Bytes(catalogue);
    auto db = Reload({catalogue});
    auto* mars = dynamic_cast<TStaticPlanet*>(db->GetRoot()->FindByID(5));
    ASSERT_NE(mars, nullptr);
    mars->SetRadius(2.5e-5);
    mars->SetEditedUnsaved(true);
    ASSERT_TRUE(db->HasUnsavedChanges());
    db->SaveChangedBodies();
    EXPECT_EQ(Bytes(catalogue), catalogueBytes);
    db.reset();

    db = Reload({catalogue, userPath});
    int marsCount = 0;
    TArray<TFamilyObject*> all;
    db->GetRoot()->AppendDescendants(all);
    for (ArrayIndexT i = 1; i <= all.GetCount(); ++i)
        marsCount += all[i]->GetIdentifier() == 5;
    EXPECT_EQ(marsCount, 1);
    auto* reloaded = dynamic_cast<TStaticPlanet*>(db->GetRoot()->FindByID(5));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->GetRadius(), 2.5e-5);
    EXPECT_FALSE(db->HasUnsavedChanges());
}

TEST_F(BodyDatabase, DeletedBodiesStayAwayAndTheirMoonsGoFirst)
{
    const std::string catalogue =
        Write("Planets.ncd",
              BodyFile(kCatalogueFileRole,
                       {Record(1, 0, 0, "Sun"), Record(5, 1, 1.5, "Mars"),
                        Record(21, 5, 0.0001, "Phobos"), Record(22, 5, 0.0002, "Deimos"),
                        Record(4, 1, 1.0, "Earth")}));
    const std::vector<uint8_t> catalogueBytes = Bytes(catalogue);
    auto db = Reload({catalogue});
    auto* mars = dynamic_cast<TStaticPlanet*>(db->GetRoot()->FindByID(5));
    ASSERT_NE(mars, nullptr);
    mars->MarkDeleted();
    db->SaveChangedBodies();
    EXPECT_EQ(Bytes(catalogue), catalogueBytes);

    // Three deleted records holding the moons' and the planet's identifiers, moons first.
    const std::vector<uint8_t> user = Bytes(userPath);
    ASSERT_EQ(RecordTypes(user),
              (std::vector<uint8_t>{kRecordDeleted, kRecordDeleted, kRecordDeleted}));
    const int32_t firstLength = SInt32At(user, 14);
    const size_t second = 13 + 5 + size_t(firstLength);
    const size_t third = second + 5 + size_t(SInt32At(user, second + 1));
    EXPECT_EQ(SInt32At(user, 18), 21);
    EXPECT_EQ(SInt32At(user, second + 5), 22);
    EXPECT_EQ(SInt32At(user, third + 5), 5);
    db.reset();

    db = Reload({catalogue, userPath});
    EXPECT_EQ(db->GetRoot()->FindByID(5), nullptr);
    EXPECT_EQ(db->GetRoot()->FindByID(21), nullptr);
    EXPECT_NE(db->GetRoot()->FindByID(4), nullptr);
}

TEST_F(BodyDatabase, ABodyBothChangedAndDeletedEndsDeleted)
{
    const std::string catalogue = WriteCatalogue();
    const std::string user =
        Write("User Bodies.ncd", BodyFile(kUserFileRole, {Record(100, 4, 0.01, "Mine")}));
    auto db = Reload({catalogue, user});
    auto* mine = dynamic_cast<TStaticPlanet*>(db->GetRoot()->FindByID(100));
    ASSERT_NE(mine, nullptr);
    mine->SetEditedUnsaved(true);
    mine->MarkDeleted();
    db->SaveChangedBodies();
    EXPECT_EQ(RecordTypes(Bytes(user)), (std::vector<uint8_t>{kRecordDeleted}));
}

TEST_F(BodyDatabase, OneAlertWhenASaveFailsAndTheQuitGoesOn)
{
    const std::string catalogue = WriteCatalogue();
    auto db = Reload({catalogue});
    TStaticPlanet* earth = dynamic_cast<TStaticPlanet*>(db->GetRoot()->FindByID(4));
    auto first = MakeBody(100, 4, 0.01, "First");
    auto broken = std::make_unique<TStaticPlanet>(101, 4); // no element set: cannot be written
    broken->SetKind(kBodyMoon);
    auto third = MakeBody(102, 4, 0.03, "Third");
    for (TStaticPlanet* body : {first.get(), broken.get(), third.get()}) {
        body->SetEditedUnsaved(true);
        body->SetParent(earth);
    }
    TStaticPlanet* mars = dynamic_cast<TStaticPlanet*>(db->GetRoot()->FindByID(5));
    mars->MarkDeleted();
    first.release();
    broken.release();
    third.release();

    AlertRecorder alerts;
    db->SaveChangedBodies();
    EXPECT_EQ(alerts.Count(), 1);
    EXPECT_EQ(alerts.LastMessage(), LStr255(10030, 32).ToStdString());
    const std::vector<uint8_t> user = Bytes(userPath);
    EXPECT_EQ(RecordTypes(user), (std::vector<uint8_t>{kRecordUserBody})); // third, Mars unsaved
}

TEST_F(BodyDatabase, LoadMergesOverridesSortsAndDropsOrphans)
{
    const std::string catalogue = Write(
        "Planets.ncd", BodyFile(kCatalogueFileRole,
                                {Record(5, 1, 1.5, "Mars"), Record(1, 0, 0, "Sun"),
                                 Record(4, 1, 1.0, "Earth"), Record(3, 1, 0.7, "Venus")}));
    const std::string user = Write(
        "User Bodies.ncd",
        BodyFile(kUserFileRole, {Record(100, 4, 0.002, "Far moon"), Record(101, 4, 0.001, "Near"),
                                 Record(102, 777, 1, "Orphan"), Record(103, 102, 1, "Below"),
                                 Record(104, 0, 50, "Pretender")}));
    auto db = Reload({user, catalogue});
    TStaticPlanet* root = db->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetIdentifier(), 1);
    ASSERT_EQ(root->CountChildren(), 3);
    EXPECT_EQ(root->GetChild(1)->GetIdentifier(), 3);
    EXPECT_EQ(root->GetChild(2)->GetIdentifier(), 4);
    EXPECT_EQ(root->GetChild(3)->GetIdentifier(), 5);
    TFamilyObject* earth = root->FindByID(4);
    ASSERT_EQ(earth->CountChildren(), 2);
    EXPECT_EQ(earth->GetChild(1)->GetIdentifier(), 101);
    EXPECT_EQ(earth->GetChild(2)->GetIdentifier(), 100);
    for (int32_t gone : {102, 103, 104})
        EXPECT_EQ(root->FindByID(gone), nullptr) << gone;
    EXPECT_EQ(TStaticPlanet::GetCatalogueRoot(), root);
    EXPECT_EQ(reports.size(), 1u); // the parentless pretender is named
    EXPECT_EQ(db->CountDataFiles(), 2);
}

// A stream that gives its bytes once and then fails: an asteroid file whose probe works and
// whose reading does not.
class FailingStream : public LHandleStream {
public:
    explicit FailingStream(const std::string& text)
    {
        WriteBlock(text.data(), int32_t(text.size()));
    }
    ExceptionCode GetBytes(void* buffer, int32_t& ioByteCount) override
    {
        if (mReads++ == 0)
            return LHandleStream::GetBytes(buffer, ioByteCount);
        ioByteCount = 0;
        return -36;
    }

private:
    int mReads = 0;
};

// A comet line of the comet file's columns with the name given.
std::string CometLine(const std::string& name)
{
    std::string line(164, ' ');
    line.replace(5, name.size(), name);
    line.replace(48, 9, "0.8502196");
    line.replace(58, 11, "0.330885933");
    line.replace(102, 14, "2448193.045020");
    return line + "\n";
}

std::unique_ptr<LStream> TextStream(const std::string& text)
{
    auto stream = std::make_unique<LHandleStream>();
    if (!text.empty())
        stream->WriteBlock(text.data(), int32_t(text.size()));
    return stream;
}

TEST_F(BodyDatabase, ElementFilesAreImportedInSlotOrderAndFailuresAreContained)
{
    const std::string catalogue = Write(
        "Planets.ncd", BodyFile(kCatalogueFileRole, {Record(1, 0, 0, "Sun"), Record(5, 1, 1.5, "Mars")}));
    TPlanetDI db;
    db.SetReporter([this](const std::string& message) { reports.push_back(message); });
    Register(db, catalogue);
    const char* names[] = {"Comets.txt",      "Satellites.txt",      "Asteroids.txt",
                           "More Comets.txt", "More Satellites.txt", "More Asteroids.txt"};
    for (const char* name : names) {
        std::unique_ptr<LStream> file = TextStream("");
        if (std::string(name) == "Comets.txt")
            file = TextStream(CometLine("Alpha"));
        if (std::string(name) == "More Comets.txt")
            file = TextStream(CometLine("Alpha") + CometLine("Beta"));
        if (std::string(name) == "Asteroids.txt")
            file = std::make_unique<FailingStream>("     1 Ceres" + std::string(268, ' ') + "\n");
        EXPECT_TRUE(db.AcceptElementFile(LStr255(name), file)) << name;
        EXPECT_EQ(file, nullptr);
    }
    std::unique_ptr<LStream> other = std::make_unique<LHandleStream>();
    EXPECT_FALSE(db.AcceptElementFile(LStr255("comets.txt"), other));
    EXPECT_NE(other, nullptr);

    ASSERT_TRUE(db.LoadBodies());
    // The second comet file finds the first one's comet; no Earth: the satellite files wait in
    // their slots; the unreadable asteroid file is reported and stays; the empty one holds no
    // record and stays too.
    TStaticPlanet* root = db.GetRoot();
    ASSERT_EQ(root->CountChildren(), 3);
    LStr255 alpha("Alpha");
    EXPECT_NE(root->FindByNameAndKind(alpha, kBodyComet), nullptr);
    EXPECT_EQ(db.GetElementFile(kCometFile1), nullptr);
    EXPECT_EQ(db.GetElementFile(kCometFile2), nullptr);
    EXPECT_NE(db.GetElementFile(kSatelliteFile1), nullptr);
    EXPECT_NE(db.GetElementFile(kSatelliteFile2), nullptr);
    EXPECT_NE(db.GetElementFile(kAsteroidFile1), nullptr);
    EXPECT_NE(db.GetElementFile(kAsteroidFile2), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("asteroid"), std::string::npos) << reports[0];
}

TEST_F(BodyDatabase, WithoutACatalogueTheLoadFails)
{
    TPlanetDI empty;
    EXPECT_FALSE(empty.LoadBodies());
    EXPECT_FALSE(empty.HasUnsavedChanges());
    empty.SaveChangedBodies(); // no root: nothing

    TPlanetDI onlyUser;
    Register(onlyUser, Write("User Bodies.ncd", BodyFile(kUserFileRole, {Record(1, 0, 0, "Sun")})));
    EXPECT_FALSE(onlyUser.LoadBodies());
}

// Every cut of a valid file is refused: a cut catalogue counts as no catalogue, a cut user
// file is set aside under another name and the catalogue loads without it.
TEST_F(BodyDatabase, EveryCutOfAFileIsRefused)
{
    const std::vector<uint8_t> whole =
        BodyFile(kCatalogueFileRole, {Record(1, 0, 0, "Sun"), Record(4, 1, 1, "Earth")});
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const std::string path =
            Write("Planets.ncd", std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)));
        TPlanetDI db;
        db.SetReporter([](const std::string&) {});
        Register(db, path);
        EXPECT_FALSE(db.LoadBodies()) << "cut at " << cut;
        EXPECT_EQ(db.GetRoot(), nullptr);
    }

    const std::string catalogue = WriteCatalogue();
    std::vector<uint8_t> user = BodyFile(kUserFileRole, {Record(100, 4, 0.01, "Mine")});
    user.resize(user.size() - 9);
    const std::string userFile = Write("User Bodies.ncd", user);
    auto db = Reload({catalogue, userFile});
    EXPECT_EQ(db->CountDataFiles(), 1);
    EXPECT_EQ(db->GetRoot()->FindByID(100), nullptr);
    EXPECT_FALSE(fs::exists(userFile));
    EXPECT_EQ(Bytes(userFile + ".damaged"), user);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("User Bodies.ncd"), std::string::npos);
}

// A record whose body is damaged inside whole framing (here a mean longitude no orbit has) is
// left out with one message for its file; the other bodies of the file are read, and the file
// stays as it was, neither set aside nor rewritten.
TEST_F(BodyDatabase, ADamagedBodyRecordIsLeftOutAndTheRestOfItsFileRead)
{
    auto damaged = [](int32_t identifier, int32_t parent) {
        auto body = std::make_unique<TStaticPlanet>(identifier, parent);
        TSingleStageCoefficients coefficients;
        coefficients.a0 = 0.003;
        coefficients.L0 = 5.4e54;
        body->AdoptElements(new TSingleStageElements(0.0, 0, coefficients));
        return Record(*body);
    };
    const std::string catalogue = Write(
        "Planets.ncd", BodyFile(kCatalogueFileRole, {Record(1, 0, 0, "Sun"), damaged(3, 1),
                                                     Record(4, 1, 1.0, "Earth"), damaged(6, 1)}));
    const std::vector<uint8_t> userBytes =
        BodyFile(kUserFileRole, {Record(100, 4, 0.002, "Far moon"), damaged(101, 4),
                                 Record(102, 4, 0.001, "Near")});
    const std::string user = Write("User Bodies.ncd", userBytes);
    auto db = Reload({catalogue, user});
    TStaticPlanet* root = db->GetRoot();
    ASSERT_NE(root, nullptr);
    for (const int32_t present : {4, 100, 102})
        EXPECT_NE(root->FindByID(present), nullptr) << present;
    for (const int32_t absent : {3, 6, 101})
        EXPECT_EQ(root->FindByID(absent), nullptr) << absent;
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("Planets.ncd: 2 damaged body records were left out"),
              std::string::npos)
        << reports[0];
    EXPECT_NE(reports[1].find("User Bodies.ncd: 1 damaged body record was left out"),
              std::string::npos)
        << reports[1];
    EXPECT_EQ(db->CountDataFiles(), 2);
    EXPECT_EQ(Bytes(user), userBytes);
}

TEST_F(BodyDatabase, CreateUserFileWritesAnEmptyHeaderAndNeverOverwrites)
{
    LFileStream* file = database.CreateUserFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Bytes(userPath),
              (std::vector<uint8_t>{2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(database.CountDataFiles(), 1);

    TPlanetDI other;
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpec(userPath.c_str(), spec), 0);
    Write("User Bodies.ncd", {1, 2, 3});
    other.SetUserFileLocation(spec);
    EXPECT_THROW(other.CreateUserFile(), LException);
    EXPECT_EQ(Bytes(userPath), (std::vector<uint8_t>{1, 2, 3}));
}

// With the program's folders: the translated names come from the data folder's table, and the
// user file is made where the files layer puts a new data file.
TEST(BodyDatabaseInstalled, NamesAreTranslatedAndTheUserFileGoesToTheDataFolder)
{
    UseProgramResources();
    RegisterElementSetClasses();
    struct Tree {
        fs::path root = fs::path(::testing::TempDir()) / "nocturo-bodydb-installed";
        Tree() { fs::remove_all(root); fs::create_directories(root); }
        ~Tree() { fs::remove_all(root); }
        std::string Path(const std::string& name) const { return (root / name).string(); }
        void Write(const std::string& name, const std::string& bytes) const
        {
            std::ofstream(Path(name), std::ios::binary) << bytes;
        }
    } tree;
    setenv("HOME", tree.Path("").c_str(), 1);
    setenv("XDG_DATA_HOME", tree.Path("share").c_str(), 1);
    fs::create_directories(tree.Path("program/Data/Translations/English"));
    RecordProgramFolderPath(tree.Path("program/nocturo").c_str());
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    tree.Write("program/Data/Translations/English/Body Names-en.txt",
               "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
               "<Value key=\"Io_Io\" value=\"Ione\">\r\n"
               "<Value key=\"Mars\" value=\"Marte\">\r\n"
               "</NocturoValues>\r\n");
    const std::vector<uint8_t> file =
        BodyFile(kCatalogueFileRole, {Record(1, 0, 0, "Sun"), Record(5, 1, 1.5, "Mars"),
                                      Record(12, 5, 0.003, "Io")});
    const std::string catalogue = tree.Path("program/Data/Planets.ncd");
    std::ofstream(catalogue, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

    TPlanetDI db;
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpec(catalogue.c_str(), spec), 0);
    auto* stream = new LFileStream(spec);
    stream->OpenDataFork(fsRdPerm);
    db.AddDataFile(stream);
    ASSERT_TRUE(db.LoadBodies());
    unsigned char name[256] = {0};
    static_cast<TStaticPlanet*>(db.GetRoot()->FindByID(12))->GetDisplayName(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Ione");
    static_cast<TStaticPlanet*>(db.GetRoot()->FindByID(5))->GetDisplayName(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Mars");

    auto* mars = static_cast<TStaticPlanet*>(db.GetRoot()->FindByID(5));
    mars->SetEditedUnsaved(true);
    db.SaveChangedBodies();
    // A writable data folder takes it (a read-only one sends it below the user folder).
    EXPECT_TRUE(fs::exists(tree.Path("program/Data/User Bodies.ncd")));
    std::ifstream in(catalogue, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), file);
    ResetProgramFoldersForTesting();
}

} // namespace
