#pragma once

// Writing a whole file the way a user expects of a save: the old content survives a
// failed write, and the file keeps its place, its owner, its group and its permissions.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

enum class WriteResult {
    Written,
    CannotOpen,   // nothing was written, and an existing file was left as it was
    CannotWrite,  // the write failed; an existing file was left as it was
};

// Makes content (written in text mode) the whole content of file.
//
// A symbolic link is followed to the file it names, and the link stays as it is. What
// is found there decides how the file is written:
// - nothing: a new file is made, complete or not at all;
// - a regular file we may write: a new file of the program's own is written beside it
//   and moved over it in one step, with the old file's permission bits and, where the
//   platform has them, its owner and group. When the folder cannot take a new file,
//   when the new file cannot be given the old owner or group, or when the file has other
//   names (hard links), the content is written into the file itself instead; should that
//   fail, the bytes it overwrote are put back;
// - a regular file we may not write, a directory, or anything else: CannotOpen.
// A file or link that happens to exist under the name chosen for the new file is never
// followed or overwritten: another name is picked.
WriteResult write_file_safely(const std::filesystem::path& file, const std::string& content);

// What a save writes over `file` when its own text is `fresh`, lines ended by '\n':
// - where the file, read now, says just what `fresh` says (`fresh_text_of` gives its text
//   as the save would write it, or nothing when it cannot be read as such), the file's
//   own bytes: a file saved back unedited stays the same to the byte, its line ends,
//   blanks and closing blank lines included;
// - otherwise `fresh`, its lines ended with "\r\n" where the file's first line ends so,
//   as an editor keeps a file's line ends; `fresh` as it is where there is no file.
std::string text_to_save(const std::filesystem::path& file, const std::string& fresh,
                         const std::function<std::optional<std::string>()>& fresh_text_of);

enum class CreateResult {
    Written,
    NameTaken,    // a file or link already has the name: it was left as it was
    CannotOpen,   // no file can be made there
    CannotWrite,  // the write failed; the new file was removed again
};

// Makes a new file of that name holding content (written as bytes), complete or not at
// all. It never follows or overwrites anything already there, a dangling link included.
CreateResult write_new_file(const std::filesystem::path& file, const std::string& content);

// Makes a write beyond the process's file-size limit fail with an error, as a full disk
// would, instead of ending the program. The entry point calls it once at start-up. Does
// nothing where the platform has no such limit signal.
void let_oversized_writes_fail();
