#pragma once
// The save file on disk: crash-safe writing, and reading with a fallback.
//
// Writing never leaves a plain XML file or a truncated save in place: the
// text is encrypted in memory, written to `<save>.tmp` and flushed, the
// previous save is kept as `<save>.bak`, the temporary file is renamed over
// the save and the directory is flushed. A failure at any step leaves the
// previous save readable and costs one log line.
//
// Reading a save that is unreadable (bad Base64, wrong key, bad padding,
// malformed XML, wrong root, unknown name, non-number) never yields a
// half-read record: the backup is used when it reads, and the bad file is
// kept aside as `<save>.unreadable-N` (never deleted), with one log line.
// Without a usable key nothing is judged: the save is left where it is.
//
// Links in the data directory are never followed: a link at any of these
// names is not read through, written through or made the backup.
#include <memory>
#include <string>
#include <string_view>

#include "data/the_player_data.h"

namespace barricade {

/// The file operations a save uses, so tests can fail or cut any of them.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool ReadAll(const std::string& path, std::string& out) = 0;
    /// Creates the file anew (a stale one of that name is removed first, a
    /// link is never followed), writes every byte, flushes to disk, closes.
    virtual bool WriteDurably(const std::string& path, std::string_view bytes) = 0;
    /// A second name for an existing file (hard link); false where unsupported.
    virtual bool Link(const std::string& existing, const std::string& newPath) = 0;
    /// Atomically replaces `to` when it exists (the real one refuses a link there).
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    virtual bool SyncDirectory(const std::string& dir) = 0;

    /// The real file system.
    static SaveFileSystem& Posix();
};

class SaveStore {
public:
    explicit SaveStore(SaveFileSystem& fs) : fs_(fs) {}

    static std::string TempPath(const std::string& save) { return save + ".tmp"; }
    static std::string BackupPath(const std::string& save) { return save + ".bak"; }

    /// Encrypts and writes the record; false (logged) when the previous save
    /// was kept instead.
    bool Write(const std::string& path, const ThePlayerData& record);
    /// The same for a record already serialised (SerializePlayerData).
    bool WriteText(const std::string& path, const std::string& xml);

    enum class Outcome { NoFile, Loaded, LoadedBackup, Unreadable };
    struct ReadResult {
        Outcome outcome = Outcome::NoFile;
        std::unique_ptr<ThePlayerData> record;  // set for Loaded and LoadedBackup
        std::string why;                        // why the save itself did not read
        std::string keptAs;                     // where an unreadable save was put
    };
    /// Reads the save, falling back to the backup (see the header comment).
    ReadResult Read(const std::string& path);

    /// Decrypts and parses one file, without any fallback or side effect.
    std::unique_ptr<ThePlayerData> ReadOne(const std::string& path, std::string& why);
    /// The decrypted XML text of one file (what `save show` prints).
    bool DecryptFile(const std::string& path, std::string& xml, std::string& why);

    /// Deletes the save and its backup and temporary files (not files kept aside).
    void DeleteAll(const std::string& path);

private:
    std::string KeepAside(const std::string& path);

    SaveFileSystem& fs_;
};

}  // namespace barricade
