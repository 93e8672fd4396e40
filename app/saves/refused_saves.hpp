// Saves that open_save refused as damaged, or that were found damaged while open
// (app/saves/save_damage.hpp). The list shows them as damaged, and open_save refuses them,
// without looking into every file, in this run and the next ones: the mark is a small file
// beside the save ("<id>.sqlite-damaged", written whole under a new working name
// "<id>.sqlite-mark-" and six random letters, then renamed) holding the file's identity as
// it was found (device, inode, size, modification and change time) and the reason. A mark
// holds only while the file is the one that was refused: a file put back or replaced, also
// in place with its old modification time, has a new change time and is read afresh. A
// mark that is not a regular file of a few kilobytes, or that lacks the change time, holds
// nothing and is replaced by the next one. Where the mark cannot be written it holds for
// this run only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hm::app {

void mark_refused_save(const std::filesystem::path& file, std::string reason);
// After a good open, a delete or a new save at the path.
void clear_refused_save(const std::filesystem::path& file);
// The reason the file was refused, while it is still that file.
std::optional<std::string> refused_save_reason(const std::filesystem::path& file);

// For the sweep of the saves folder: true when the entry is a mark's working file (or one
// of the fixed "<id>.sqlite-damaged-new" of older runs), which is then removed unless a mark
// is being written through it.
bool sweep_mark_working_file(const std::filesystem::path& entry);

// For the tests: forgets what this run alone holds, as a new run of the program starts.
void forget_unwritten_refusals();

}  // namespace hm::app
