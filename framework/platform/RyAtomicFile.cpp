/*
 * Replaces a file's contents so that readers see either the old bytes or the new ones. The bytes
 * go to a unique temporary file in the same folder, which is synced and then renamed over the
 * target, and the folder is synced afterwards. WriteKeepingBackup first copies the current target
 * to backupPath through the same Write, and only then writes the new content. Failures return
 * false and describe themselves in error, using strerror for system calls.
 */
#include "framework/platform/RyAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string Folder(const std::string& path)
{
    // Examples: "a/b/c" gives "a/b", "c" gives ".", and "/c" gives "/".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Reason(const std::string& what, const std::string& path)
{
    // errno is read when this runs, so it has to be called before any other call that could change
    // it; the callers below build the message before close or unlink.
    return what + " \"" + path + "\": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may accept fewer bytes than asked for, so the loop resumes from done. A write
        // interrupted by a signal (EINTR) is retried.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool RyAtomicFile::Write(const std::string& path, const std::string& bytes, std::string& error)
{
    struct stat info {};
    // A failing stat, such as a target that does not exist yet, is allowed. Only an existing entry
    // that is not a regular file is refused.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = "\"" + path + "\" is not a file";
        return false;
    }
    // The temporary path is the target's path plus ".tmp-XXXXXX", which keeps it in the same
    // folder and so on the same filesystem for rename. mkstemp rewrites the Xs in place, so it
    // needs a writable buffer ending in NUL.
    std::vector<char> temporary(path.begin(), path.end());
    const char suffix[] = ".tmp-XXXXXX";
    temporary.insert(temporary.end(), suffix, suffix + sizeof(suffix));  // with the terminating NUL
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = Reason("cannot create a file beside", path);
        return false;
    }
    const std::string temporaryPath(temporary.data());
    // mkstemp makes the file private; a replaced file keeps the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // The data is synced before the rename, so the new name never points at bytes that are not yet
    // on disk.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        error = Reason("cannot write", temporaryPath);
        ::close(fd);
        ::unlink(temporaryPath.c_str());
        return false;
    }
    // close can report write errors that were held back, so it is checked as part of writing.
    if (::close(fd) != 0) {
        error = Reason("cannot write", temporaryPath);
        ::unlink(temporaryPath.c_str());
        return false;
    }
    // If the rename fails, the target keeps its old contents and only the temporary file is
    // removed.
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace", path);
        ::unlink(temporaryPath.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY);
    // If the folder cannot be opened or synced, that is not reported, and the write still counts
    // as done.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool RyAtomicFile::WriteKeepingBackup(const std::string& path, const std::string& bytes, const std::string& backupPath,
                                      std::string& error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            error = "\"" + path + "\" is not a file";
            return false;
        }
        // The whole current file is read as raw bytes. An empty file becomes an empty backup.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream previous;
        previous << in.rdbuf();
        // A file that cannot be opened leaves the stream failed without reaching end of file, and
        // is reported here.
        if (!in.good() && !in.eof()) {
            error = "cannot read \"" + path + "\" to keep it";
            return false;
        }
        std::string backupError;
        // The backup goes through the same atomic Write. If it fails, the target is never touched.
        if (!Write(backupPath, previous.str(), backupError)) {
            error = "cannot keep the previous file: " + backupError;
            return false;
        }
    }
    // When no target existed, no backup is written and any earlier backup is left as it was.
    return Write(path, bytes, error);
}
