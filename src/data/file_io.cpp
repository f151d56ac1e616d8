/*
 * Joins relative data paths to two settable root folders and does the disk work on whole files
 * with plain POSIX calls. Reads pull a file into a string under a size cap and answer with a
 * status. Writes fill a temporary beside the target and rename it into place, so readers see the
 * old file or the new one, not a half-written one. The roots and the write-failure hook are
 * variables that later calls consult, and setting the data root drops the user root, so set the
 * data root first.
 */
#include "data/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/report.h"

namespace {

std::string gDataRoot;
std::string gUserRoot;
long long gWriteFailAfter = -1;
std::string gWriteFailPath;  // only writes of paths ending so fail ("" = all)

// "SaveGames/save0.sav" gives "SaveGames", a bare "a.dat" gives "." and "/a.dat" gives "/", so the
// result is never empty.
std::string ParentDir(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Write all of it, honouring the test hook.
bool WriteAll(int fd, const std::string& path, const char* data, size_t size)
{
    size_t limit = size;
    bool injected = false;
    // The hook fires only when its limit is below the full size: with 100 set, a 316-byte file
    // stops after 100 bytes, while a 50-byte file is written whole.
    if (gWriteFailAfter >= 0 && static_cast<unsigned long long>(gWriteFailAfter) < size &&
        EndsWith(path, gWriteFailPath)) {
        limit = static_cast<size_t>(gWriteFailAfter);
        injected = true;
    }
    size_t done = 0;
    while (done < limit) {
        // write may take fewer bytes than asked, so the loop continues from done; a call
        // interrupted by a signal is retried.
        ssize_t n = ::write(fd, data + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (injected) {
        // WriteFileQuietly builds its message from errno, so an injected failure reads like a full
        // disk.
        errno = ENOSPC;
        return false;
    }
    return true;
}

}  // namespace

void SetDataRoot(const std::string& dir)
{
    gDataRoot = dir;
    gUserRoot.clear();
}

const std::string& DataRoot() { return gDataRoot; }

std::string DataPath(const std::string& relative)
{
    if (gDataRoot.empty() || (!relative.empty() && relative[0] == '/')) return relative;
    if (gDataRoot.back() == '/') return gDataRoot + relative;
    return gDataRoot + "/" + relative;
}

void SetUserDataRoot(const std::string& dir) { gUserRoot = dir; }

const std::string& UserDataRoot() { return gUserRoot; }

std::string UserDataPath(const std::string& relative)
{
    // Without a user root, saves resolve through DataPath and land in the data root.
    if (gUserRoot.empty()) return DataPath(relative);
    if (gUserRoot.back() == '/') return gUserRoot + relative;
    return gUserRoot + "/" + relative;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ReadStatus ReadWholeFile(const std::string& path, std::string& out, size_t maxSize)
{
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Error;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadStatus::Error;
    }
    // Tested before the buffer grows, so an oversized file costs no memory; exactly maxSize bytes
    // still passes.
    if (static_cast<unsigned long long>(st.st_size) > maxSize) {
        ::close(fd);
        return ReadStatus::TooLarge;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            out.clear();
            return ReadStatus::Error;
        }
        if (n == 0) break;  // shrank while we read: keep what is there
        done += static_cast<size_t>(n);
    }
    // Cut to the bytes really read, so a caller that expects a fixed size can detect a short file
    // from out.size().
    out.resize(done);
    ::close(fd);
    return ReadStatus::Ok;
}

bool WriteFileQuietly(const std::string& path, const void* data, size_t size, std::string& why)
{
    why.clear();
    std::string dir = ParentDir(path);
    struct stat st;
    // Only the last folder level is created; when its own parent is missing too, mkdir fails and
    // the write stops here.
    if (::stat(dir.c_str(), &st) != 0 && ::mkdir(dir.c_str(), 0755) != 0) {  // e.g. a first SaveGames
        why = "cannot make the folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    // rename cannot cross file systems, hence the same folder. mkstemp replaces the six X, which
    // gives the names IsOurTemporary recognises.
    std::string tmpl = path + ".XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    bool ok = WriteAll(fd, path, static_cast<const char*>(data), size);
    // Saved at once, because the close and unlink below may change errno before the message is
    // built.
    int err = errno;
    // The data must be on disk before the rename, or a crash could leave the final name pointing
    // at incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // The descriptor is closed in either case, but a close error counts only if nothing failed
    // earlier, so the first cause is reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        why = std::strerror(err);
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder is ignored: the new file already has its name, so the
    // write counts as done.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size)
{
    bool existed = FileExists(path);
    std::string why;
    if (WriteFileQuietly(path, data, size, why)) return true;
    ReportProblem("Could not write " + path + ": " + why +
                  (existed ? ". The old file is kept." : ". Nothing was written."));
    return false;
}

bool WriteFileAtomic(const std::string& path, const std::string& data)
{
    return WriteFileAtomic(path, data.data(), data.size());
}

bool DeleteFile(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    ReportProblem("Could not delete " + path + ": " + std::strerror(errno));
    return false;
}

void SetWriteFailureAfter(long long bytes, const std::string& onlyPath)
{
    gWriteFailAfter = bytes;
    gWriteFailPath = onlyPath;
}

bool IsReadOnlyFile(const std::string& path)
{
    struct stat st;
    // The mode bits, not access(): the owner's intent holds for root too.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

static bool IsOurTemporary(const std::string& name, const std::string& base)
{
    // For base "save0.sav" (9 characters) only 16-character names such as "save0.sav.a1B2c3" pass.
    // The length test comes first, so indexing the dot stays in range.
    if (name.size() != base.size() + 7 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return false;
    for (size_t i = base.size() + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

int RemoveStaleTemporaries(const std::string& path)
{
    std::string dir = ParentDir(path);
    std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    // Names are gathered first and unlinked after the folder is closed, because deleting entries
    // during readdir may disturb the listing.
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(d))
        if (IsOurTemporary(e->d_name, base)) stale.push_back(e->d_name);
    ::closedir(d);
    int removed = 0;
    for (const auto& name : stale) {
        std::string full = dir + "/" + name;
        if (FileExists(full) && ::unlink(full.c_str()) == 0) ++removed;
    }
    return removed;
}

std::string FixedString(const char* buf, size_t n) { return std::string(buf, ::strnlen(buf, n)); }

void SetFixedString(char* buf, size_t n, const std::string& s)
{
    if (n == 0) return;
    // One byte is reserved for the terminator: with n = 31, a 40-byte string keeps 30 bytes. The n
    // == 0 exit above stops n - 1 from wrapping around.
    size_t len = s.size() < n - 1 ? s.size() : n - 1;
    std::memcpy(buf, s.data(), len);
    std::memset(buf + len, 0, n - len);
}

void ZeroStringTail(char* buf, size_t n)
{
    size_t len = ::strnlen(buf, n);
    if (len < n) std::memset(buf + len, 0, n - len);
}
