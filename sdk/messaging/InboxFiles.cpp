/*
 * Reads and replaces small files without following a symbolic link at the final name.
 * readRegularFile opens first and then checks the open descriptor, so what was checked is what
 * gets read. writeReplacing fills a temporary beside the target and renames it over the target at
 * the end. Failures come back as a ReadResult or false; the functions share no state.
 */
#include "sdk/messaging/InboxFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdk {

namespace fs = std::filesystem;

namespace {

/// Closes a file descriptor when it goes out of scope.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

ReadResult refused(std::string problem) { return {false, {}, std::move(problem), false}; }

} // namespace

ReadResult readRegularFile(const fs::path& file, std::size_t maxBytes) {
    // O_NONBLOCK: a FIFO put in the inbox must not stall the inbox thread in open().
    const Fd in{open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0)
        return refused(errno == ELOOP ? "is a symbolic link"
                                      : "cannot be opened: " + std::string(std::strerror(errno)));
    struct stat info {};
    if (fstat(in.fd, &info) != 0) return refused("cannot be read: " + std::string(std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) return refused("is not a regular file");
    // One byte of room beyond the limit tells "full" from "too large": with maxBytes 1024, reading
    // 1025 bytes means refusal, while 1024 followed by end of file is accepted. Counting what was
    // read also catches a file that grew after fstat.
    std::string text(maxBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read(in.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refused("cannot be read: " + std::string(std::strerror(errno)));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes)
        return {false,
                {},
                "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(info.st_size) + " bytes)",
                true};
    text.resize(got);
    return {true, std::move(text), {}, false};
}

bool isRealDirectory(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

bool isLink(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::symlink;
}

bool writeReplacing(const fs::path& file, const std::string& text) {
    const fs::path temporary = fs::path(file).concat(".tmp");
    std::error_code error;
    fs::remove(temporary, error); // a link there goes, not what it points at
    {
        // O_EXCL makes open fail if anything still holds the name, for example a directory that
        // remove could not delete because it was not empty.
        const Fd out{open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
        if (out.fd < 0) return false;
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(out.fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
    }
    // The block above has closed the descriptor by now. An early return there leaves the old
    // target untouched and perhaps a partial temporary, which the next call removes.
    fs::rename(temporary, file, error);
    return !error;
}

} // namespace sdk
