/*
 * Writes a text file through a uniquely named hidden temporary file in the target's directory,
 * then moves it over the target in commit(). The constructor creates and opens the temporary file,
 * write_line appends to it, and commit() checks the stream, sets ordinary permissions and renames.
 * The destructor deletes the temporary file whenever commit() did not reach its end.
 */
#include "platform/text/atomic_text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/text/input_error.h"

namespace platform {
namespace {

std::filesystem::path make_temp_beside(const std::filesystem::path& target, std::ofstream& out) {
    // The temporary file goes in the target's own directory so the final rename stays within one
    // file system; a bare name such as "out.dat" uses the current directory.
    std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the six X's in place and creates the file exclusively, so afterwards the
    // pattern holds the temporary file's real path.
    int fd = mkstemp(pattern.data());
    if (fd < 0) throw OutputError(target.filename().string(), std::strerror(errno));
    close(fd);
    out.open(pattern, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::remove(pattern.c_str());
        throw OutputError(target.filename().string(), "the temporary file cannot be opened");
    }
    return pattern;
}

}  // namespace

AtomicTextFile::AtomicTextFile(const std::filesystem::path& target)
    : target_(target), temp_(make_temp_beside(target, out_)) {}

AtomicTextFile::~AtomicTextFile() {
    if (!committed_) {
        out_.close();
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
    }
}

void AtomicTextFile::write_line(std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out_.write("\r\n", 2);
}

void AtomicTextFile::commit() {
    std::string name = target_.filename().string();
    out_.flush();
    // The stream's state is read before close(), and the state after close() also catches a
    // failure in closing itself.
    bool written = static_cast<bool>(out_);
    out_.close();
    if (!written || out_.fail()) throw OutputError(name, "writing the temporary file failed");
    // mkstemp creates the file for the owner only; give it the permissions an ordinary new file would get.
    mode_t mask = umask(0);
    // umask can only be read by setting it, so the old mask is put straight back; with a mask of
    // 022 the file gets 0644.
    umask(mask);
    std::error_code ec;
    std::filesystem::permissions(temp_, static_cast<std::filesystem::perms>(0666 & ~mask), ec);
    // A directory under the target's name gets its own message before any rename is tried.
    if (std::filesystem::is_directory(target_, ec)) throw OutputError(name, "a directory has that name");
    std::filesystem::rename(temp_, target_, ec);
    if (ec) throw OutputError(name, ec.message());
    committed_ = true;
}

}  // namespace platform
