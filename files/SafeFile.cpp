#include "files/SafeFile.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#define PV_FILES_HAVE_OWNERS 1
#endif

namespace fs = std::filesystem;

namespace {

// Links followed in a row before the chain counts as a loop, as on the usual systems.
constexpr int MAX_LINKS_FOLLOWED = 40;
// Names tried for a new file before giving up; each clash means that a file already
// carries a random name of ours.
constexpr int NEW_NAME_TRIES = 100;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr open_file(const fs::path& path, const char* mode) {
    return FilePtr(std::fopen(path.string().c_str(), mode));
}

bool write_all(std::FILE* file, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
           std::fflush(file) == 0;
}

// Closing reports the last buffered write's failure too.
bool close_file(FilePtr file) { return std::fclose(file.release()) == 0; }

// The file that a chain of symbolic links ends in; nothing for a loop or an unreadable
// link. A path that is no link is its own end.
std::optional<fs::path> follow_links(fs::path path) {
    for (int followed = 0; followed <= MAX_LINKS_FOLLOWED; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(path, error)) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

struct NewFile {
    FilePtr file;
    fs::path path;
};

// A new file of our own in the folder of target, under a name nobody else uses. It is
// opened in exclusive mode, which refuses any file or link already there, a dangling
// link included: nothing found under the name is ever followed or overwritten; another
// name is tried instead. Nothing when the folder takes no new file.
std::optional<NewFile> create_beside(const fs::path& target) {
    std::random_device random;
    for (int tries = 0; tries < NEW_NAME_TRIES; ++tries) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
        fs::path candidate = target;
        candidate += ".saving-";
        candidate += suffix;
        if (FilePtr file = open_file(candidate, "wx")) return NewFile{std::move(file), candidate};
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) return std::nullopt;
    }
    return std::nullopt;
}

// Gives the new file the owner, the group and the permission bits of the old one, so
// that replacing the old one changes nothing of who may read or save it. False where
// the system refuses: only the superuser can give a file away, and others can choose
// only a group they belong to.
bool adopt_owner_and_permissions(const fs::path& old_file, const NewFile& replacement) {
#ifdef PV_FILES_HAVE_OWNERS
    struct stat old_info {};
    struct stat new_info {};
    const int fd = fileno(replacement.file.get());
    if (::stat(old_file.c_str(), &old_info) != 0 || ::fstat(fd, &new_info) != 0) return false;
    if ((old_info.st_uid != new_info.st_uid || old_info.st_gid != new_info.st_gid) &&
        ::fchown(fd, old_info.st_uid, old_info.st_gid) != 0) {
        return false;
    }
#endif
    // Set after the owner, since a change of owner may clear the set-id bits.
    std::error_code error;
    fs::permissions(replacement.path, fs::status(old_file, error).permissions(),
                    fs::perm_options::replace, error);
    return !error;
}

void discard(NewFile&& unused) {
    unused.file.reset();
    std::error_code ignored;
    fs::remove(unused.path, ignored);
}

// Writes content into the new file and moves it over target in one step: target holds
// either its old content or all of the new one, whatever fails.
WriteResult move_into_place(NewFile&& replacement, const fs::path& target,
                            const std::string& content) {
    const bool written = write_all(replacement.file.get(), content);
    if (close_file(std::move(replacement.file)) && written) {
        std::error_code error;
        fs::rename(replacement.path, target, error);
        if (!error) return WriteResult::Written;
    }
    discard(std::move(replacement));
    return WriteResult::CannotWrite;
}

// The first count bytes of file, or fewer where it cannot be read.
std::string leading_bytes(const fs::path& file, std::uintmax_t count) {
    FilePtr in = open_file(file, "rb");
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(count), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
    return bytes;
}

// Writes content over target's own bytes, for a file that cannot be replaced. A failed
// write puts back the bytes it overwrote and the old length: the file's blocks are
// still there, so this needs no more room than the old content had.
WriteResult write_in_place(const fs::path& target, const std::string& content) {
    std::error_code error;
    const std::uintmax_t old_size = fs::file_size(target, error);
    if (error) return WriteResult::CannotOpen;
    // A line end takes at most two bytes in text mode, so the write overwrites no more.
    const std::string overwritten =
        leading_bytes(target, std::min<std::uintmax_t>(old_size, 2 * content.size()));

    FilePtr file = open_file(target, "r+");  // neither creates nor truncates
    if (!file) return WriteResult::CannotOpen;
    bool written = write_all(file.get(), content);
    const long new_size = std::ftell(file.get());
    written = close_file(std::move(file)) && written && new_size >= 0;
    if (written && static_cast<std::uintmax_t>(new_size) < old_size) {
        fs::resize_file(target, static_cast<std::uintmax_t>(new_size), error);
        written = !error;
    }
    if (written) return WriteResult::Written;

    if (FilePtr restore = open_file(target, "r+b")) write_all(restore.get(), overwritten);
    fs::resize_file(target, old_size, error);
    return WriteResult::CannotWrite;
}

}  // namespace

WriteResult write_file_safely(const fs::path& file, const std::string& content) {
    const std::optional<fs::path> target = follow_links(file);
    if (!target) return WriteResult::CannotOpen;

    std::error_code error;
    const fs::file_type found = fs::status(*target, error).type();
    if (found == fs::file_type::not_found) {
        std::optional<NewFile> created = create_beside(*target);
        if (!created) return WriteResult::CannotOpen;
        return move_into_place(std::move(*created), *target, content);
    }
    if (found != fs::file_type::regular) return WriteResult::CannotOpen;

    // Opening for update tells whether we may write the file, without changing it.
    if (!open_file(*target, "r+")) return WriteResult::CannotOpen;
    // Replacing a file with other names would part it from them.
    if (fs::hard_link_count(*target, error) != 1) return write_in_place(*target, content);
    std::optional<NewFile> replacement = create_beside(*target);
    if (!replacement) return write_in_place(*target, content);
    if (!adopt_owner_and_permissions(*target, *replacement)) {
        discard(std::move(*replacement));
        return write_in_place(*target, content);
    }
    return move_into_place(std::move(*replacement), *target, content);
}

std::string text_to_save(const fs::path& file, const std::string& fresh,
                         const std::function<std::optional<std::string>()>& fresh_text_of) {
    // Only a regular file is read: opening a FIFO would block the save for ever.
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return fresh;
    std::ifstream in(file, std::ios::binary);
    if (!in) return fresh;
    if (const std::optional<std::string> now = fresh_text_of(); now && *now == fresh) {
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in) return bytes.str();
        in.clear();
        in.seekg(0);
    }
    std::string first_line;
    std::getline(in, first_line);
    if (in.eof() || first_line.empty() || first_line.back() != '\r') return fresh;
    std::string crlf;
    crlf.reserve(fresh.size() + fresh.size() / 8);
    for (const char c : fresh) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

CreateResult write_new_file(const fs::path& file, const std::string& content) {
    FilePtr created = open_file(file, "wbx");
    if (!created) {
        std::error_code error;
        return fs::exists(fs::symlink_status(file, error)) ? CreateResult::NameTaken
                                                           : CreateResult::CannotOpen;
    }
    const bool written = write_all(created.get(), content);
    if (close_file(std::move(created)) && written) return CreateResult::Written;
    std::error_code ignored;
    fs::remove(file, ignored);
    return CreateResult::CannotWrite;
}

void let_oversized_writes_fail() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
