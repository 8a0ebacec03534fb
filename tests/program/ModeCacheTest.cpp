// SPDX-License-Identifier: GPL-3.0-or-later
// The speech modes kept between starts: used only while what they were listed from is
// unchanged, never trusted when the file is damaged, and the same list the module gives.
#include "ModeCacheFile.h"
#include "VoiceModuleLoader.h"
#include "VoicesOnTyping.h"
#include "voices/VoiceModule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The file's layout, as a reader of it must take it: the header, the sources (their size at
// byte 24), then whole records.
constexpr std::size_t kFixedHeader = 8 + 4 + 4 + 8 + 4 + 4;
// Records follow the header without gaps, so record n starts at header() + n * kRecord. The tests
// use this sum to reach a single field in the file.
constexpr std::size_t kRecord = sizeof(TTSMODEINFOA);

// Removes its folder with all that was put in it when it goes. Don't copy one: both copies would
// name the same folder, and the first to go would delete it under the other.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the X's, so it needs a string of its own that it may
        // change.
        std::string pattern = (fs::temp_directory_path() / "modecache-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The stream is a temporary, so the file is flushed and closed when the statement ends, and a Read
// straight after sees the new bytes.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that can't be opened gives an empty string, not an error, so a caller that needs the
// contents must know the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Moves a file's time on, as rewriting it later would.
void Touch(const fs::path& path) {
    // The new time is reckoned from the file's old one and not from the clock, so it differs
    // however fast the test runs.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(7));
}

// The record starts zeroed and each copy stops one byte short of its array, so both names end in
// NUL. The ID is just the name's length: "Alpha" and "Gamma" both get 5, "Beta" gets 4.
TTSMODEINFOA Record(const char* name) {
    TTSMODEINFOA record{};
    record.gModeID.Data1 = static_cast<std::uint32_t>(std::strlen(name));
    std::strncpy(record.szModeName, name, sizeof record.szModeName - 1);
    std::strncpy(record.szVoiceName, "v", sizeof record.szVoiceName - 1);
    return record;
}

// Compares raw bytes, so a difference in any field counts, as does one after a name's NUL. The
// sizes are compared first because memcmp reads a.size() records from both lists.
bool Same(const std::vector<TTSMODEINFOA>& a, const std::vector<TTSMODEINFOA>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * kRecord) == 0;
}

// A module file, and an engine's data folder and library as an engine would name them.
class CacheFixture {
public:
    // The voice and language files lie one folder below the roots that sources() names, so the
    // tests can change something deep in a tree. The module is plain text, which dlopen refuses;
    // the test of a module that no longer opens relies on that.
    CacheFixture() {
        fs::create_directories(data() / "voices" / "!v");
        fs::create_directories(data() / "lang" / "gmw");
        WriteFile(data() / "phondata", "phon");
        WriteFile(data() / "voices" / "!v" / "max", "name max");
        WriteFile(data() / "lang" / "gmw" / "en", "name English");
        WriteFile(module(), "module");
        WriteFile(library(), "espeak");
    }

    fs::path root() const { return root_.Path(); }
    fs::path data() const { return root_.Path() / "espeak-ng-data"; }
    fs::path module() const { return root_.Path() / "libfamiliar-voices.so"; }
    fs::path library() const { return root_.Path() / "libespeak-ng.so.1"; }
    fs::path folder() const { return root_.Path() / "cache" / "familiar"; }
    fs::path file() const { return folder() / "voice-modes"; }
    // Three kinds of source: names of environment variables, paths that count by themselves, and
    // folders that count with what lies below them. The data folder itself is in the second group
    // and its two subfolders in the third.
    voices::ModeSources sources() const {
        return {{"FAMILIAR_TEST_VOICES"},
                {data().string(), (data() / "phondata").string(), library().string()},
                {(data() / "voices").string(), (data() / "lang").string()}};
    }
    // Where the records begin.
    std::size_t header() const {
        // Needs a file already kept, since the size is read back from it. The fixed part is 32
        // bytes, so sources of 200 bytes would put the first record at byte 232.
        std::uint32_t sourceBytes = 0;
        std::memcpy(&sourceBytes, ReadFile(file()).data() + 24, sizeof sourceBytes);
        return kFixedHeader + sourceBytes;
    }
    // A new object on each call, so a list read back doesn't come through the object that wrote
    // it.
    ModeCacheFile cache() const { return ModeCacheFile(folder().string()); }

    // The sources are given here but not to Read, which gets the module's path alone: what to
    // compare with later has to come from the kept file.
    void Keep(const std::vector<TTSMODEINFOA>& records) const {
        cache().Write(module().string(), sources(), records);
    }

    const std::vector<TTSMODEINFOA> records_{Record("Alpha"), Record("Beta"), Record("Gamma")};

private:
    TempFolder root_;
};

// The fixture is a base class and not the test class itself, so the test of changes can also make
// a new one for each change.
class ModeCacheTest : public ::testing::Test, protected CacheFixture {};

TEST_F(ModeCacheTest, KeptRecordsComeBackInTheirOrder) {
    Keep(records_);
    const auto kept = cache().Read(module().string());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(Same(*kept, records_));
    // The fixture doesn't make this folder, so its permissions are the ones Write left: 0700, the
    // owner alone.
    EXPECT_EQ(fs::status(folder()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(ReadFile(file()).size(), header() + records_.size() * kRecord);
}

// A kept list with no modes must differ from no kept list: Read gives a value, and that value is
// empty.
TEST_F(ModeCacheTest, AnEmptyListIsKeptToo) {
    Keep({});
    const auto kept = cache().Read(module().string());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->empty());
}

TEST(ModeCacheChangesTest, AChangeToWhatTheListIsMadeFromLeavesTheCacheUnused) {
    using Change = std::function<void(const CacheFixture&)>;
    const std::vector<std::pair<const char*, Change>> changes{
        {"the module rewritten", [](const CacheFixture& f) { Touch(f.module()); }},
        {"the module replaced",
         [](const CacheFixture& f) {
             // The new file has the same path, length and bytes as the old one, so a comparison of
             // size or contents would miss the change.
             fs::remove(f.module());
             WriteFile(f.module(), "module");
         }},
        {"a voice added",
         [](const CacheFixture& f) { WriteFile(f.data() / "voices" / "!v" / "anna", "anna"); }},
        {"a voice removed",
         [](const CacheFixture& f) { fs::remove(f.data() / "voices" / "!v" / "max"); }},
        {"a voice file edited in place",
         [](const CacheFixture& f) { Touch(f.data() / "voices" / "!v" / "max"); }},
        {"a language folder added",
         [](const CacheFixture& f) { fs::create_directory(f.data() / "lang" / "zle"); }},
        {"a language renamed",
         [](const CacheFixture& f) {
             // A rename leaves the file's bytes and its own time alone; what changes is the name
             // found in the folder.
             fs::rename(f.data() / "lang" / "gmw" / "en", f.data() / "lang" / "gmw" / "en-gb");
         }},
        {"the phoneme data replaced", [](const CacheFixture& f) { Touch(f.data() / "phondata"); }},
        {"the data folder gone", [](const CacheFixture& f) { fs::remove_all(f.data()); }},
        {"the engine's library upgraded",
         [](const CacheFixture& f) { WriteFile(f.library(), "espeak 2"); }},
        {"the engine's library gone", [](const CacheFixture& f) { fs::remove(f.library()); }},
        {"a variable the engine reads set",
         [](const CacheFixture&) { setenv("FAMILIAR_TEST_VOICES", "elsewhere", 1); }},
    };
    // Each change gets a fixture of its own, so none is hidden by an earlier one. The Read before
    // the change must succeed, or the refusal after it would prove nothing.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Cleared before the list is kept, so that the list is made with the variable unset and
        // setting it is a real change.
        unsetenv("FAMILIAR_TEST_VOICES");
        const CacheFixture f;
        f.Keep(f.records_);
        ASSERT_TRUE(f.cache().Read(f.module().string()));
        change(f);
        EXPECT_FALSE(f.cache().Read(f.module().string()));
    }
    // The environment belongs to the whole process, so the value set by the last change would
    // otherwise reach later tests.
    unsetenv("FAMILIAR_TEST_VOICES");
}

TEST_F(ModeCacheTest, AnotherModuleFileDoesNotShareTheList) {
    Keep(records_);
    // The copy has the module's bytes under another name, so equal contents must not be enough to
    // share a list.
    const fs::path other = module().string() + ".other";
    fs::copy_file(module(), other);
    EXPECT_FALSE(cache().Read(other.string()));
}

TEST_F(ModeCacheTest, ADamagedFileIsIgnored) {
    Keep(records_);
    const std::string whole = ReadFile(file());
    // Overwrites as many bytes as it is given, so the length and the other fields stay as they
    // were and a case damages just the place it names.
    const auto patched = [&](std::size_t at, const std::string& bytes) {
        std::string copy = whole;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // Gives the number in the machine's own byte order, the way header() reads one back.
    const auto number = [](std::uint32_t value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const std::size_t recordsAt = header();
    // The name to damage is in the second record and the voice below in the third, so a check of
    // the first record alone would let both through.
    const std::size_t name = recordsAt + kRecord + offsetof(TTSMODEINFOA, szModeName);
    const std::size_t voice = recordsAt + 2 * kRecord + offsetof(TTSMODEINFOA, szVoiceName);
    // The file holds three records, so a count of 4 promises one that isn't there, and a fourth
    // record under a count of 3 is one too many. With the sources a record shorter, the rest is
    // still a whole number of records, four, but the count says three.
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"empty", ""},
        {"cut inside the header", whole.substr(0, recordsAt / 2)},
        {"only the header", whole.substr(0, recordsAt)},
        {"cut inside a record", whole.substr(0, whole.size() - 100)},
        {"a record too many", whole + std::string(kRecord, '\0')},
        {"another format", patched(0, "NOTMODES")},
        {"another version", patched(8, number(3))},
        {"a count larger than the records", patched(12, number(4))},
        {"a count far too large", patched(12, number(0xFFFFFFFF))},
        {"a mode name without its NUL", patched(name, std::string(TTSI_NAMELEN, 'A'))},
        {"a voice name without its NUL", patched(voice, std::string(TTSI_NAMELEN, 'B'))},
        {"the last source without its NUL", patched(recordsAt - 1, "/")},
        {"a source of no known kind", patched(kFixedHeader, "x")},
        {"sources larger than the file", patched(24, number(0x7FFFFFFF))},
        {"sources a record shorter",
         patched(24, number(static_cast<std::uint32_t>(recordsAt - kFixedHeader - kRecord)))},
        {"another fingerprint", patched(16, number(0x12345678))},
    };
    // The module and the sources stay untouched throughout, so each refusal is due to the bytes of
    // the kept file.
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        WriteFile(file(), bytes);
        EXPECT_FALSE(cache().Read(module().string()));
    }
}

// A list of exactly kMostRecords is kept and read. One record more is refused on both sides: by
// Read in a file that otherwise agrees with itself, and by Write, which then makes no file.
TEST_F(ModeCacheTest, AFileLargerThanAnyListIsIgnored) {
    std::vector<TTSMODEINFOA> many(ModeCacheFile::kMostRecords, Record("Many"));
    Keep(many);
    ASSERT_TRUE(cache().Read(module().string()));
    const std::string whole = ReadFile(file());
    std::string more = whole + std::string(kRecord, '\0');
    const auto count = static_cast<std::uint32_t>(many.size() + 1);
    // The count at byte 12 is raised along with the length. Otherwise the file would be refused
    // for the mismatch and the limit would not be tested.
    more.replace(12, sizeof count, reinterpret_cast<const char*>(&count), sizeof count);
    WriteFile(file(), more);
    EXPECT_FALSE(cache().Read(module().string()));
    many.push_back(Record("One too many"));
    // The old file has to go first, so that a file found afterwards could only come from this
    // Keep.
    fs::remove(file());
    Keep(many);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(ModeCacheTest, LinksPlacedInTheCacheAreNotFollowed) {
    Keep(records_);
    const fs::path elsewhere = root() / "elsewhere";
    // First the folder itself is a link. The list behind it is still good, as the Read from its
    // real place shows, so the link is the reason for the refusal.
    fs::rename(folder(), elsewhere);
    fs::create_directory_symlink(elsewhere, folder());
    EXPECT_FALSE(cache().Read(module().string()));
    // Writing must not go through the link either: the list behind it still has the three records
    // and not this one.
    Keep({Record("Planted")});
    EXPECT_TRUE(Same(*ModeCacheFile(elsewhere.string()).Read(module().string()), records_));

    // Removes the link and not the folder it points to. Now the folder is real and the file in it
    // is the link.
    fs::remove(folder());
    fs::create_directory(folder());
    fs::create_symlink(elsewhere / "voice-modes", file());
    EXPECT_FALSE(cache().Read(module().string()));
    // Written over, the link is replaced and its target left as it was.
    Keep({Record("Own")});
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_TRUE(Same(*ModeCacheFile(elsewhere.string()).Read(module().string()), records_));
}

// Opening a FIFO to read normally waits until someone opens it to write, so a plain open here
// would hang the program's start.
TEST_F(ModeCacheTest, AFifoWhereTheListIsKeptIsIgnoredWithoutWaitingForAWriter) {
    fs::create_directories(folder());
    ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    auto reading =
        std::async(std::launch::async, [this] { return cache().Read(module().string()); });
    // A bound on a hang, not a measure.
    const bool done = reading.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // The future's destructor waits for its thread, so leaving at the failed assertion below would
    // hang as well unless the reader is let go first.
    if (!done) {
        // A writer that comes and goes lets the blocked reader end.
        close(open(file().c_str(), O_WRONLY | O_NONBLOCK));
    }
    ASSERT_TRUE(done) << "reading the kept list waited for a writer to the FIFO";
    EXPECT_FALSE(reading.get());
    // Keeping a list puts a regular file in the FIFO's place, and the cache works again.
    Keep(records_);
    EXPECT_TRUE(fs::is_regular_file(file()));
    EXPECT_TRUE(cache().Read(module().string()));
}

TEST_F(ModeCacheTest, AFolderOthersCanWriteIsNotUsed) {
    Keep(records_);
    // Adds one permission to the folder and leaves the list as it was, so the folder's permissions
    // alone decide.
    fs::permissions(folder(), fs::perms::others_write, fs::perm_options::add);
    EXPECT_FALSE(cache().Read(module().string()));
}

TEST_F(ModeCacheTest, AFolderThatCannotBeMadeIsNoCache) {
    // With a plain file at "cache", the folder "cache/familiar" can't be made. Keep must take that
    // quietly, and a cache with an empty folder name likewise reads nothing.
    WriteFile(root() / "cache", "a file where the folder would be");
    Keep(records_);
    EXPECT_FALSE(cache().Read(module().string()));
    EXPECT_FALSE(ModeCacheFile("").Read(module().string()));
}

TEST_F(ModeCacheTest, KeptModesOfAModuleThatNoLongerOpensAreForgottenAtItsFirstUse) {
    // The module's file as it was when the list was kept, but no library that dlopen takes.
    Keep(records_);
    {
        // ListModes is content with the kept list and doesn't open the module. Module() is the
        // call that tries to, gets null, and has the kept file removed so that the next start
        // doesn't show those modes again.
        VoiceModuleLoader loader(module().string(), cache());
        loader.ListModes();
        ASSERT_FALSE(loader.Opened());
        ASSERT_TRUE(Same(loader.ModeRecords(), records_));
        EXPECT_EQ(loader.Module(), nullptr);
    }
    EXPECT_FALSE(fs::exists(file()));
    // Opened() is true here though the file is no library and the list is empty: it tells that the
    // loader went to the module and not to a kept list.
    VoiceModuleLoader next(module().string(), cache());
    next.ListModes();
    EXPECT_TRUE(next.Opened()) << "the next start lists the modes from the module";
    EXPECT_TRUE(next.ModeRecords().empty());
}

// The real module, opened once in this process, listed without the cache and then with it.
class KeptModesTest : public ::testing::Test {
protected:
    // speech-dispatcher's voices come and go with its server, which a whole listing starts:
    // these tests are of the kept list, so no server is reached.
    static void SetUpTestSuite() {
        // Runs before the suite's first test, so the address is in place when these tests first
        // load the module. The 1 replaces a value that is already set.
        setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/familiar-tests/speechd.sock", 1);
    }

    // Stands for one start of the program: a new loader over the same cache folder. Module() isn't
    // called, so `opened` tells whether listing alone needed the module: true on the first call in
    // a test, false once a usable list is kept.
    std::vector<TTSMODEINFOA> List(bool* opened = nullptr) const {
        VoiceModuleLoader loader(FAMILIAR_BUILD_VOICE_MODULE, cache());
        loader.ListModes();
        if (opened) {
            *opened = loader.Opened();
        }
        return loader.ModeRecords();
    }
    ModeCacheFile cache() const { return ModeCacheFile((folder_.Path() / "familiar").string()); }
    fs::path file() const { return folder_.Path() / "familiar" / "voice-modes"; }

    TempFolder folder_;
};

TEST_F(KeptModesTest, ACachedStartListsWhatTheModuleListsWithoutOpeningIt) {
    bool opened = false;
    const std::vector<TTSMODEINFOA> listed = List(&opened);
    EXPECT_TRUE(opened);
    ASSERT_FALSE(listed.empty());
    ASSERT_TRUE(fs::exists(file()));

    const std::vector<TTSMODEINFOA> kept = List(&opened);
    EXPECT_FALSE(opened);
    // The first start showed what the engines had at once, and kept the whole list, which has a
    // server's voices too where one can be started.
    VoiceModuleLoader loader(FAMILIAR_BUILD_VOICE_MODULE, cache());
    loader.ListModes();
    ASSERT_NE(loader.Module(), nullptr);
    // The list asked of the opened module is the measure for both starts. If it had five modes and
    // the first start showed three, those must be the first three, in the same order.
    const std::vector<TTSMODEINFOA> whole = loader.Module()->ModeRecords(true);
    EXPECT_TRUE(Same(kept, whole));
    // Must stop the test when it fails, since the range below would otherwise run past the end of
    // the whole list.
    ASSERT_LE(listed.size(), whole.size());
    EXPECT_TRUE(
        Same(listed, {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(listed.size())}));
}

// An empty file, one a byte short and one a byte long each send the loader to the module, and the
// file must come back byte for byte, header included.
TEST_F(KeptModesTest, ADamagedCacheIsReplacedByTheModulesList) {
    const std::vector<TTSMODEINFOA> listed = List();
    const std::string whole = ReadFile(file());
    for (const std::string& damaged :
         {std::string(), whole.substr(0, whole.size() - 1), whole + "x"}) {
        WriteFile(file(), damaged);
        bool opened = false;
        EXPECT_TRUE(Same(List(&opened), listed));
        EXPECT_TRUE(opened);
        EXPECT_EQ(ReadFile(file()), whole);
    }
}

TEST_F(KeptModesTest, TheModuleOpensAtFirstUseAfterACachedStartAndSpeaks) {
    const std::vector<TTSMODEINFOA> listed = List();
    VoiceModuleLoader loader(FAMILIAR_BUILD_VOICE_MODULE, cache());
    loader.ListModes();
    ASSERT_FALSE(loader.Opened());
    voices::VoiceModule* module = loader.Module();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(loader.Opened());
    // Made after the loader and so destroyed before it: a speaker must not outlive the loader
    // whose module made it.
    const std::unique_ptr<voices::Speaker> speaker = module->NewSpeaker();
    ASSERT_NE(speaker, nullptr);
    // The ID comes from the first start's list, so a mode picked from a kept list must be known to
    // the module opened later.
    EXPECT_TRUE(speaker->HasMode(listed.front().gModeID));
}

TEST_F(KeptModesTest, AStaleListStaysOnScreenAndTheCacheIsRewritten) {
    // The whole list, as the first start kept it.
    List();
    // The second start reads the kept file and so gives the whole list; the first may show fewer
    // modes.
    const std::vector<TTSMODEINFOA> listed = List();
    // A list of another day, under this day's fingerprint.
    std::string stale = ReadFile(file());
    std::uint32_t sourceBytes = 0;
    std::memcpy(&sourceBytes, stale.data() + 24, sizeof sourceBytes);
    // Flips the lowest bit of the first mode's first letter, as 'A' (0x41) to '@' (0x40). The
    // header is untouched and the name still ends in NUL, so Read accepts the file although the
    // list is wrong.
    stale[kFixedHeader + sourceBytes + offsetof(TTSMODEINFOA, szModeName)] ^= 1;
    WriteFile(file(), stale);
    {
        VoiceModuleLoader loader(FAMILIAR_BUILD_VOICE_MODULE, cache());
        loader.ListModes();
        ASSERT_FALSE(loader.Opened());
        ASSERT_FALSE(Same(loader.ModeRecords(), listed));
        // Opening the module is what finds the list out of date. The loader goes on giving the
        // list it started with, so the modes don't change under the user; the correction goes to
        // the file.
        ASSERT_NE(loader.Module(), nullptr);
        EXPECT_FALSE(Same(loader.ModeRecords(), listed));
    }
    // Starts as true, so the false expected below has to come from List: the corrected list was
    // read from the file.
    bool opened = true;
    EXPECT_TRUE(Same(List(&opened), listed));
    EXPECT_FALSE(opened);
}

TEST_F(KeptModesTest, AKeyPressOpensTheModuleAheadOfTheFirstSpeak) {
    List();
    int argc = 1;
    // Qt keeps referring to argc and argv, so they are declared before the application and outlive
    // it.
    char name[] = "mode_cache_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    const auto loader = std::make_shared<VoiceModuleLoader>(FAMILIAR_BUILD_VOICE_MODULE, cache());
    loader->ListModes();
    const VoicesOnTyping typing(loader);
    // The watcher isn't told of this object, so it has to see events sent to any object of the
    // application.
    QObject target;
    QEvent other(QEvent::MouseMove);
    QCoreApplication::sendEvent(&target, &other);
    ASSERT_FALSE(loader->Opened());

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&target, &key);
    // Nobody asks for the module here: it is opened on the loader's own thread.
    for (int waited = 0; waited < 3000 && !loader->Opened(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(loader->Opened());
    EXPECT_NE(loader->Module(), nullptr);
}

} // namespace
