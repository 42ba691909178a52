#pragma once

#include <string>

// Writing a file the user owns so that a failure never costs what was there: the bytes go
// to a temporary file in the same folder, are flushed to the disk, and only then take the
// file's name in one rename. Until that rename the old file is untouched; after it, the new
// one is complete.
class RyAtomicFile {
public:
    // Replaces (or creates) the file at path with bytes. False, with the reason in error,
    // when any step fails; the temporary file is removed then.
    static bool Write(const std::string& path, const std::string& bytes, std::string& error);
    // Write, after keeping the file as it was under backupPath (written the same way). When
    // the copy cannot be made nothing is written. A path with no file yet gets no copy.
    static bool WriteKeepingBackup(const std::string& path, const std::string& bytes, const std::string& backupPath,
                                   std::string& error);
};
