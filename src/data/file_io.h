// Whole-file reads, atomic writes and fixed-buffer strings, used by every
// module that reads or writes a data file.
#pragma once

#include <cstddef>
#include <string>

// Relative data paths ("LevelData/...", "GameData/...", "SaveGames/...")
// are joined to this folder; "" means the working directory. Setting it
// also clears the user data root below.
void SetDataRoot(const std::string& dir);
const std::string& DataRoot();
std::string DataPath(const std::string& relative);

// Saves and settings ("SaveGames/...", the game speed) are joined to this
// folder instead when it is set: the player's data folder for a world that
// lives in the build. "" means they stay in the world folder.
void SetUserDataRoot(const std::string& dir);
const std::string& UserDataRoot();
std::string UserDataPath(const std::string& relative);

bool FileExists(const std::string& path);

enum class ReadStatus { Ok, Missing, TooLarge, Error };
// Read the whole file, refusing anything above maxSize bytes.
ReadStatus ReadWholeFile(const std::string& path, std::string& out, size_t maxSize);

// Write to a temporary file in the same folder, flush it to disk and
// rename it over `path`. On failure the old file is untouched, the
// temporary removed, and the problem reported (naming the file); returns 0.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
bool WriteFileAtomic(const std::string& path, const std::string& data);
// The same without the report: on failure `why` says what went wrong, for
// callers that tell the player the whole outcome in one message.
bool WriteFileQuietly(const std::string& path, const void* data, size_t size, std::string& why);

// A regular file with no write permission for anyone (the player's "keep").
bool IsReadOnlyFile(const std::string& path);
// Remove the temporaries a killed atomic write of `path` left behind
// (`path` + "." + six letters or digits); the number removed.
int RemoveStaleTemporaries(const std::string& path);

// Delete a file; 1 when it is gone (or was not there).
bool DeleteFile(const std::string& path);

// Test hook: make the next atomic writes fail after `bytes` bytes of the
// temporary file were written (-1 = never); with onlyPath, only writes of
// paths that end with it.
void SetWriteFailureAfter(long long bytes, const std::string& onlyPath = "");

// A string in a fixed buffer of n bytes, read up to its terminator or the
// buffer's end.
std::string FixedString(const char* buf, size_t n);
template <size_t N>
std::string FixedString(const char (&buf)[N]) { return FixedString(buf, N); }

// Store s (cut to n - 1 bytes) with every byte after it zero.
void SetFixedString(char* buf, size_t n, const std::string& s);
template <size_t N>
void SetFixedString(char (&buf)[N], const std::string& s) { SetFixedString(buf, N, s); }

// Zero the bytes after the terminator (the whole tail of a string without one
// is kept; only a terminator inside the buffer starts the zeroed tail).
void ZeroStringTail(char* buf, size_t n);
template <size_t N>
void ZeroStringTail(char (&buf)[N]) { ZeroStringTail(buf, N); }
