// How SAVE and LOAD treat whatever the file system holds under the save file's name:
// links, directories and FIFOs, planted temporary files, files of other owners, folders
// we may not write to, and file-size limits.

#include <gtest/gtest.h>

#if defined(__unix__)

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Boards.h"
#include "Grid.h"
#include "GridException.h"
#include "GridTestSupport.h"
#include "files/SafeFile.h"
#include "Utils.h"

namespace fs = std::filesystem;

namespace {

// These tests save one board over another and check what is left on disk: bytes, link targets,
// owner, mode, inode and the names in the folder. Each test changes what stands at SAVE_FILE,
// calls save_new_board, often through grid_error_of or run_in_child, and then compares with
// old_text or new_text. The fixture makes the scratch folder the working directory, so the
// relative name SAVE_FILE refers to the same place in the test, in the save and in a forked child.
// Tests with a table of cases build the folder's contents again for each case.
const std::string OLD_BOARD = "S..../.#.../...../...../....E";
const std::string NEW_BOARD =
    "S.#....../..#....../..#..v*../..#....../........E/......##./.........";

// Spelled out in full so that the tests pin the exact text. The name in it is the one the caller
// passed, so a save through a link reports grid_save.txt and not the link's target.
const std::string CANNOT_OPEN_FOR_WRITING = "Kan ikke åpne filen for skrivning: grid_save.txt";
const std::string CANNOT_WRITE = "Kan ikke skrive til filen: grid_save.txt";
const std::string CANNOT_OPEN = "Kan ikke åpne filen: grid_save.txt";

// The message of the GridException that f throws, or nothing.
std::optional<std::string> grid_error_of(const std::function<void()>& f) {
    // Only GridException is turned into a result. Anything else leaves this function and fails the
    // test, so nullopt means that f ran to its end.
    try {
        f();
    } catch (const GridException& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// The exact bytes a save of board writes, made in a folder of their own.
std::string saved_text_of(const std::string& board) {
    // The folder lives until the return value has been read, so the text must be read back before
    // this function ends.
    TempDir elsewhere;
    const fs::path file = elsewhere.path() / SAVE_FILE;
    board_from_text(board).save_to_file(file.string());
    return read_text(file);
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Where a link points; nothing for anything that is no link.
std::optional<fs::path> link_value(const fs::path& path) {
    // Taking an error_code keeps read_symlink from throwing on a regular file or a missing name;
    // both give nullopt. The link is read one step only, so a chain grid_save.txt -> middle ->
    // elsewhere/real.txt gives "middle".
    std::error_code error;
    fs::path value = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    return value;
}

struct stat facts_of(const fs::path& file) {
    struct stat info {};
    // lstat describes a link itself, not what it points to. EXPECT is used because ASSERT would
    // need a void function; after a failure the caller gets the zeroed struct.
    EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
    return info;
}

void save_new_board() { board_from_text(NEW_BOARD).save_to_file(SAVE_FILE); }

// Every test works in a scratch folder that is its working directory, holding an old
// save unless the test removes it.
class SaveSafety : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so cwd has already moved into dir and the
    // relative SAVE_FILE lands there.
    SaveSafety() { board_from_text(OLD_BOARD).save_to_file(SAVE_FILE); }
    ~SaveSafety() override {
        // A folder a case locked must be removable again.
        std::error_code ignored;
        // This body runs before the members are destroyed, so dir still exists here. The owner's
        // bits are added to whatever mode a test left, for example 0555 becomes 0755, and a
        // failure is ignored because a destructor should not throw.
        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    const std::string old_text = saved_text_of(OLD_BOARD);
    const std::string new_text = saved_text_of(NEW_BOARD);
    // The order of these two members matters: cwd needs dir.path() when it is built, and it is
    // destroyed first, before the folder it points to goes away.
    TempDir dir;
    WorkingDirectory cwd{dir.path()};
};

// ---- Whatever stands at the save file's name ----

TEST_F(SaveSafety, LinksAreWrittenThroughAndStayLinks) {
    struct Case {
        const char* name;
        std::function<void()> make;  // turns grid_save.txt into a link (chain)
        fs::path target;             // where the save must land
        std::set<std::string> names_here;
    };
    const fs::path real = fs::path("elsewhere") / "real.txt";
    const std::vector<Case> cases{
        {"relative link", [&] { fs::create_symlink(real, SAVE_FILE); }, real,
         {"grid_save.txt", "elsewhere"}},
        {"absolute link", [&] { fs::create_symlink(dir.path() / real, SAVE_FILE); }, real,
         {"grid_save.txt", "elsewhere"}},
        {"chain of two links",
         [&] {
             fs::create_symlink(real, "middle");
             fs::create_symlink("middle", SAVE_FILE);
         },
         real, {"grid_save.txt", "elsewhere", "middle"}},
        {"link to a file not yet there",
         [&] { fs::create_symlink(fs::path("elsewhere") / "new.txt", SAVE_FILE); },
         fs::path("elsewhere") / "new.txt", {"grid_save.txt", "elsewhere"}},
    };
    for (const auto& c : cases) {
        // remove_all does not follow links, so clearing the folder removes a link from the case
        // before and not its target.
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        fs::create_directory("elsewhere");
        write_text(real, old_text);
        // 0640 differs from the 0644 that a new file gets under the common umask 022, so a save
        // that forgot to carry the mode over would show up below.
        fs::permissions(real, fs::perms(0640), fs::perm_options::replace);
        c.make();
        const std::optional<fs::path> link_before = link_value(SAVE_FILE);

        EXPECT_EQ(grid_error_of(save_new_board), std::nullopt) << c.name;

        EXPECT_EQ(link_value(SAVE_FILE), link_before) << c.name;
        EXPECT_EQ(read_text(c.target), new_text) << c.name;
        Grid loaded(20, 20);
        EXPECT_EQ(grid_error_of([&] { loaded.load_from_file(SAVE_FILE); }), std::nullopt) << c.name;
        EXPECT_EQ(board_to_text(loaded), NEW_BOARD) << c.name;
        // Two outcomes share this loop. When the link leads to real.txt, that file is the one
        // saved and must keep its mode; when it leads to new.txt, real.txt is a bystander and must
        // keep its old text.
        if (c.target == real) {
            EXPECT_EQ(facts_of(real).st_mode & 07777, 0640u) << c.name;
        } else {
            EXPECT_EQ(read_text(real), old_text) << c.name;
        }
        EXPECT_EQ(names_in("."), c.names_here) << c.name;
        // The folder holds real.txt alone in the first three cases, and real.txt with new.txt in
        // the last. A temporary file left beside the target would raise either count.
        EXPECT_EQ(names_in("elsewhere").size(), c.target == real ? 1u : 2u)
            << c.name << ": no temporary file may be left";
    }
}

// Renaming a new file over SAVE_FILE would cut the tie between the names: second_name.txt would
// keep the old text and the link count would fall to 1. Both names showing the new text with a
// count of 2 means the save went into the existing inode.
TEST_F(SaveSafety, AFileWithASecondNameIsSavedUnderBoth) {
    fs::create_hard_link(SAVE_FILE, "second_name.txt");
    EXPECT_EQ(grid_error_of(save_new_board), std::nullopt);
    EXPECT_EQ(read_text(SAVE_FILE), new_text);
    EXPECT_EQ(read_text("second_name.txt"), new_text);
    EXPECT_EQ(fs::hard_link_count(SAVE_FILE), 2u);
    EXPECT_EQ(names_in("."), (std::set<std::string>{"grid_save.txt", "second_name.txt"}));
}

TEST_F(SaveSafety, WhatIsNoRegularFileIsNeitherSavedOverNorLoaded) {
    struct Case {
        const char* name;
        std::function<void()> make;     // puts the thing at grid_save.txt
        std::function<bool()> is_kept;  // whether it is still there, unchanged
    };
    // The checks use symlink_status or link_value, which look at the name itself, so a link
    // replaced by a regular file counts as not kept. The link to /dev/null needs an explicit
    // refusal: opening it would succeed and the bytes would vanish without an error. The link to
    // itself never resolves to a file at all.
    const std::vector<Case> cases{
        {"directory", [] { fs::create_directory(SAVE_FILE); },
         [] { return fs::is_directory(fs::symlink_status(SAVE_FILE)) && fs::is_empty(SAVE_FILE); }},
        {"FIFO", [] { ASSERT_EQ(::mkfifo(SAVE_FILE.c_str(), 0644), 0); },
         [] { return fs::is_fifo(fs::symlink_status(SAVE_FILE)); }},
        {"link to a directory",
         [] {
             fs::create_directory("folder");
             fs::create_symlink("folder", SAVE_FILE);
         },
         [] { return link_value(SAVE_FILE) == "folder" && fs::is_empty("folder"); }},
        {"link to a device", [] { fs::create_symlink("/dev/null", SAVE_FILE); },
         [] { return link_value(SAVE_FILE) == "/dev/null"; }},
        {"link to itself", [] { fs::create_symlink(SAVE_FILE, SAVE_FILE); },
         [] { return link_value(SAVE_FILE) == SAVE_FILE; }},
    };
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        c.make();
        // Taken after make, because a case may add more than one name: the link to a directory
        // leaves both "folder" and grid_save.txt.
        const std::set<std::string> names_before = names_in(".");

        EXPECT_EQ(grid_error_of(save_new_board), CANNOT_OPEN_FOR_WRITING) << c.name;
        EXPECT_TRUE(c.is_kept()) << c.name;
        EXPECT_EQ(names_in("."), names_before) << c.name;

        Grid grid = board_from_text(OLD_BOARD);
        EXPECT_EQ(grid_error_of([&] { grid.load_from_file(SAVE_FILE); }), CANNOT_OPEN) << c.name;
        // A refused load must leave the grid as it was, not emptied or half filled.
        EXPECT_EQ(board_to_text(grid), OLD_BOARD) << c.name;
    }
}

TEST_F(SaveSafety, AFifoIsRefusedBeforeItIsOpened) {
    // The test holds the other end open with a whole save in it, so that a loader that
    // opened the FIFO would read that save rather than block for ever.
    fs::remove(SAVE_FILE);
    ASSERT_EQ(::mkfifo(SAVE_FILE.c_str(), 0644), 0);
    // On Linux, O_RDWR opens a FIFO without waiting for a peer and makes this descriptor both
    // reader and writer. O_NONBLOCK turns a full pipe into a failed or short write, which the next
    // assertion catches instead of hanging.
    const int other_end = ::open(SAVE_FILE.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(other_end, 0);
    ASSERT_EQ(::write(other_end, new_text.data(), new_text.size()),
              static_cast<ssize_t>(new_text.size()));

    Grid grid = board_from_text(OLD_BOARD);
    // The message is kept and compared only after the close, so the other end stays open during
    // the whole load.
    const auto message = grid_error_of([&] { grid.load_from_file(SAVE_FILE); });
    ::close(other_end);

    EXPECT_EQ(message, CANNOT_OPEN);
    EXPECT_EQ(board_to_text(grid), OLD_BOARD);
}

// ---- Files under the temporary name that an older save used ----

TEST_F(SaveSafety, APlantedTemporaryFileIsNeverFollowedKeptOrInTheWay) {
    const std::string planted = SAVE_FILE + ".tmp";
    const fs::path victim = fs::path("elsewhere") / "victim.txt";
    const fs::path not_to_create = fs::path("elsewhere") / "created.txt";
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::function<bool()> is_kept;
    };
    // Each planted thing would harm a save that simply opened this fixed name: the first link
    // would overwrite victim.txt, the dangling link would create created.txt, the notes would be
    // lost and the directory would block the open. is_kept checks both the planted name and, for
    // links, the place it points to.
    const std::vector<Case> cases{
        {"link to a file elsewhere", [&] { fs::create_symlink(dir.path() / victim, planted); },
         [&] {
             return link_value(planted) == dir.path() / victim &&
                    read_text(victim) == "not yours";
         }},
        {"dangling link", [&] { fs::create_symlink(dir.path() / not_to_create, planted); },
         [&] {
             return link_value(planted) == dir.path() / not_to_create &&
                    !fs::exists(fs::symlink_status(not_to_create));
         }},
        {"the user's own file", [&] { write_text(planted, "my notes"); },
         [&] {
             return fs::is_regular_file(fs::symlink_status(planted)) &&
                    read_text(planted) == "my notes";
         }},
        {"a directory", [&] { fs::create_directory(planted); },
         [&] { return fs::is_directory(fs::symlink_status(planted)) && fs::is_empty(planted); }},
    };
    // The four cases run twice, eight saves in all, since replacing an old save and creating the
    // first one may take different paths.
    for (const bool old_save_there : {true, false}) {
        for (const auto& c : cases) {
            const std::string label =
                std::string(c.name) + (old_save_there ? ", over a save" : ", no save yet");
            for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
            fs::create_directory("elsewhere");
            write_text(victim, "not yours");
            if (old_save_there) write_text(SAVE_FILE, old_text);
            c.plant();

            EXPECT_EQ(grid_error_of(save_new_board), std::nullopt) << label;

            // Checked without following links, so a planted link that had been renamed into place
            // as the save would fail here.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SAVE_FILE))) << label;
            EXPECT_EQ(read_text(SAVE_FILE), new_text) << label;
            EXPECT_TRUE(c.is_kept()) << label;
            EXPECT_EQ(names_in("."), (std::set<std::string>{"elsewhere", SAVE_FILE, planted}))
                << label;
            EXPECT_EQ(names_in("elsewhere"), std::set<std::string>{"victim.txt"}) << label;
        }
    }
}

// ---- Owners, groups, permissions and folders we may not write to ----

// The permission cases must run as a user whom permissions bind. When the tests run as
// root, a child process drops to the unprivileged "nobody"; otherwise the test's own
// user is unprivileged already.
constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;
constexpr int COULD_NOT_DROP = 77;
const char* const CANNOT_DROP = "the test runs as root and cannot become an unprivileged user";
const char* const NEEDS_ROOT = "only root can give a file to another user or group";

bool running_as_root() { return ::geteuid() == 0; }
// The tests give files and folders to this user before forking, so the child owns them. For an
// ordinary user that chown names the present owner and changes nothing.
uid_t child_uid() { return running_as_root() ? NOBODY : ::geteuid(); }
gid_t child_gid() { return running_as_root() ? NOGROUP : ::getegid(); }

// A child ended by a signal, or one that ran nothing, also leaves message empty, so an empty
// message alone does not prove that the save worked.
struct ChildRun {
    bool dropped = true;  // false: the child could not become unprivileged and ran nothing
    int end_signal = 0;   // the signal that ended the child, or 0
    std::optional<std::string> message;  // the error the child's action reported
};

// Runs action in a forked child, unprivileged when asked, and brings back the message
// of the GridException it threw through a pipe; the exit status says whether it could
// drop its privileges, and a signal that killed it is reported as well.
ChildRun run_in_child(bool unprivileged, const std::function<void()>& action) {
    int channel[2];
    EXPECT_EQ(::pipe(channel), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        // The order is fixed: setuid comes last because after it the process may no longer change
        // its groups. Dropping the supplementary groups first keeps root's groups from granting
        // access that the case means to deny.
        if (unprivileged && running_as_root() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NOGROUP) != 0 || ::setuid(NOBODY) != 0)) {
            ::_exit(COULD_NOT_DROP);
        }
        // The first character tells the outcomes apart: "-" means no exception, and "!" is
        // followed by the message. An empty pipe means that the action never got as far as
        // reporting.
        std::string report = "-";  // no error
        try {
            action();
        } catch (const GridException& e) {
            report = std::string("!") + e.what();
        } catch (const std::exception& e) {
            report = std::string("!unexpected exception: ") + e.what();
        }
        // The child leaves through _exit, which skips destructors, exit handlers and stdio
        // flushing. Otherwise it could clean up the fixture's folder under the parent or print
        // buffered test output twice.
        const bool sent = ::write(channel[1], report.data(), report.size()) ==
                          static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[256];
    // The loop ends at end of file, which comes only once every write end is closed; that is why
    // the parent closes its own first. Reading before waitpid keeps a child with a long report
    // from blocking on a full pipe while the parent waits for it.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);

    ChildRun run;
    if (WIFSIGNALED(status)) run.end_signal = WTERMSIG(status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == COULD_NOT_DROP) run.dropped = false;
    if (!report.empty() && report[0] == '!') run.message = report.substr(1);
    return run;
}

enum class Who { Child, Other };  // Other: root, someone the child is not
// Replaced means a new inode under the old name, WrittenInPlace the same inode with new text, and
// Unchanged the same inode with the old text.
enum class Outcome { Replaced, WrittenInPlace, Unchanged };

TEST_F(SaveSafety, OwnerGroupAndPermissionsOfTheOldSaveAreRespected) {
    struct Case {
        const char* name;
        bool folder_writable;  // by the child
        Who owner;
        Who group;
        unsigned mode;
        std::optional<std::string> message;
        Outcome outcome;
    };
    // Write permission on the file decides whether a save is allowed, even where the folder would
    // permit a replacement. The other columns decide how. An unprivileged child cannot give a new
    // file to root or to a group it is not in, and cannot create one in a 0555 folder, so those
    // saves go into the existing file. For another user's file the last octal digit counts: 0644
    // refuses the child, 0646 lets it write.
    const std::vector<Case> cases{
        {"another user's file we may not write", true, Who::Other, Who::Other, 0644,
         CANNOT_OPEN_FOR_WRITING, Outcome::Unchanged},
        {"our own read-only file", true, Who::Child, Who::Child, 0444,
         CANNOT_OPEN_FOR_WRITING, Outcome::Unchanged},
        {"our own private file", true, Who::Child, Who::Child, 0600, std::nullopt,
         Outcome::Replaced},
        {"our own file shared with the group", true, Who::Child, Who::Child, 0664,
         std::nullopt, Outcome::Replaced},
        {"another user's file we may write", true, Who::Other, Who::Other, 0666, std::nullopt,
         Outcome::WrittenInPlace},
        {"our file in a group we are not in", true, Who::Child, Who::Other, 0664, std::nullopt,
         Outcome::WrittenInPlace},
        {"our file in a folder we may not write", false, Who::Child, Who::Child, 0644,
         std::nullopt, Outcome::WrittenInPlace},
        {"another user's file in a folder we may not write", false, Who::Other, Who::Other,
         0646, std::nullopt, Outcome::WrittenInPlace},
    };
    const auto uid_of = [](Who w) { return w == Who::Child ? child_uid() : uid_t{0}; };
    const auto gid_of = [](Who w) { return w == Who::Child ? child_gid() : gid_t{0}; };

    for (const auto& c : cases) {
        if (!running_as_root() && (c.owner == Who::Other || c.group == Who::Other)) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << NEEDS_ROOT << '\n';
            continue;
        }
        // The case before may have left the folder at 0555, in which an ordinary user could
        // neither clear nor create files.
        fs::permissions(dir.path(), fs::perms(0755), fs::perm_options::replace);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        write_text(SAVE_FILE, old_text);
        ASSERT_EQ(::chown(SAVE_FILE.c_str(), uid_of(c.owner), gid_of(c.group)), 0) << c.name;
        fs::permissions(SAVE_FILE, fs::perms(c.mode), fs::perm_options::replace);
        ASSERT_EQ(::chown(dir.path().c_str(), child_uid(), child_gid()), 0) << c.name;
        // The folder is locked last, after the setup has finished writing in it. The child owns
        // the folder, so 0555 denies it write access through the owner's bits.
        fs::permissions(dir.path(), fs::perms(c.folder_writable ? 0755 : 0555),
                        fs::perm_options::replace);
        // A file renamed into place while the old one still exists has another inode number, so
        // comparing it before and after tells a replacement from a write into the file.
        const ino_t old_inode = facts_of(SAVE_FILE).st_ino;

        const ChildRun run = run_in_child(true, save_new_board);
        if (!run.dropped) GTEST_SKIP() << CANNOT_DROP;

        EXPECT_EQ(run.end_signal, 0) << c.name;
        EXPECT_EQ(run.message, c.message) << c.name;
        const struct stat after = facts_of(SAVE_FILE);
        EXPECT_TRUE(S_ISREG(after.st_mode)) << c.name;
        EXPECT_EQ(after.st_uid, uid_of(c.owner)) << c.name;
        EXPECT_EQ(after.st_gid, gid_of(c.group)) << c.name;
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(read_text(SAVE_FILE), c.outcome == Outcome::Unchanged ? old_text : new_text)
            << c.name;
        EXPECT_EQ(after.st_ino != old_inode, c.outcome == Outcome::Replaced)
            << c.name << ": replaced in one step, or written into the file itself";
        EXPECT_EQ(names_in("."), std::set<std::string>{SAVE_FILE}) << c.name;
    }
}

TEST_F(SaveSafety, RootSavingAUsersFileLeavesItTheUsers) {
    if (!running_as_root()) GTEST_SKIP() << NEEDS_ROOT;
    // Unlike the child in the test above, root may hand a new file to any owner. Replacement is
    // therefore possible, but only if owner, group and mode are all carried over to the new file.
    ASSERT_EQ(::chown(SAVE_FILE.c_str(), NOBODY, NOGROUP), 0);
    fs::permissions(SAVE_FILE, fs::perms(0640), fs::perm_options::replace);
    const ino_t old_inode = facts_of(SAVE_FILE).st_ino;

    EXPECT_EQ(grid_error_of(save_new_board), std::nullopt);

    const struct stat after = facts_of(SAVE_FILE);
    EXPECT_EQ(after.st_uid, NOBODY);
    EXPECT_EQ(after.st_gid, NOGROUP);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, old_inode)
        << "root can give the new file away, so it replaces the old one in one step";
    EXPECT_EQ(read_text(SAVE_FILE), new_text);
    EXPECT_EQ(names_in("."), std::set<std::string>{SAVE_FILE});
}

TEST_F(SaveSafety, ALinkInAFolderWeMayNotWriteIsSavedBesideItsTarget) {
    fs::create_directory("writable");
    fs::rename(SAVE_FILE, fs::path("writable") / "real.txt");
    fs::create_symlink(fs::path("writable") / "real.txt", SAVE_FILE);
    ASSERT_EQ(::chown("writable", child_uid(), child_gid()), 0);
    ASSERT_EQ(::chown("writable/real.txt", child_uid(), child_gid()), 0);
    // The link's own folder is closed to new files while "writable" stays open to the child. A
    // save that put its temporary file beside the link instead of beside the target could not
    // replace real.txt. The 5s still let the child enter and look up names.
    fs::permissions(dir.path(), fs::perms(0555), fs::perm_options::replace);
    const ino_t old_inode = facts_of("writable/real.txt").st_ino;

    const ChildRun run = run_in_child(true, save_new_board);
    if (!run.dropped) GTEST_SKIP() << CANNOT_DROP;

    EXPECT_EQ(run.message, std::nullopt);
    EXPECT_TRUE(fs::is_symlink(SAVE_FILE));
    EXPECT_EQ(read_text("writable/real.txt"), new_text);
    EXPECT_NE(facts_of("writable/real.txt").st_ino, old_inode)
        << "the target's folder takes the new file, so the target is replaced in one step";
    EXPECT_EQ(names_in("writable"), std::set<std::string>{"real.txt"});
}

// ---- A file-size limit ----

TEST_F(SaveSafety, AFileSizeLimitFailsTheSaveAndTheProgramGoesOn) {
    struct Case {
        const char* name;
        bool folder_writable;
    };
    for (const Case c : {Case{"replacing the save", true}, Case{"writing into the save", false}}) {
        fs::permissions(dir.path(), fs::perms(0755), fs::perm_options::replace);
        write_text(SAVE_FILE, old_text);
        ASSERT_EQ(::chown(SAVE_FILE.c_str(), child_uid(), child_gid()), 0);
        ASSERT_EQ(::chown(dir.path().c_str(), child_uid(), child_gid()), 0);
        fs::permissions(dir.path(), fs::perms(c.folder_writable ? 0755 : 0555),
                        fs::perm_options::replace);

        // Only a locked folder needs a user whom permissions bind.
        const ChildRun run = run_in_child(!c.folder_writable, [] {
            // By default a write past the limit raises SIGXFSZ, which ends the process. With that
            // signal ignored, write fails with EFBIG instead, and the save can report it as an
            // error.
            let_oversized_writes_fail();  // as the program does at start-up
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1000;  // far less than the new board's save
            setrlimit(RLIMIT_FSIZE, &limit);
            // 70 by 70 is 4900 cells, and (69, 69) is the last of them, since indices start at 0.
            Grid larger(70, 70);
            larger.set_cell(69, 69, CellState::Path);
            larger.save_to_file(SAVE_FILE);
        });
        if (!run.dropped) GTEST_SKIP() << CANNOT_DROP;

        EXPECT_EQ(run.end_signal, 0) << c.name << ": the program must survive the limit";
        EXPECT_EQ(run.message, CANNOT_WRITE) << c.name;
        // This is hardest in the locked folder, where the save has to go into the old file itself:
        // a write stopped at 1000 bytes must not leave that file cut short or mixed.
        EXPECT_EQ(read_text(SAVE_FILE), old_text) << c.name;
        EXPECT_EQ(names_in("."), std::set<std::string>{SAVE_FILE}) << c.name;
    }
}

}  // namespace

#endif
