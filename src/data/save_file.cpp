#include "data/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "data/game_config.h"
#include "data/player_data_xml.h"
#include "data/the_encryption_manager.h"
#include "engine/diag/log.h"
#include "engine/resources/file_util.h"

namespace barricade {
namespace {

// Every name in the data directory is handled without following a link: a
// link planted at the save, the backup or a temporary name is neither read
// through, written through, nor made the backup.
class PosixFileSystem final : public SaveFileSystem {
public:
    bool Exists(const std::string& path) override { return eng::IsRegularFileNoFollow(path); }
    bool ReadAll(const std::string& path, std::string& out) override {
        return eng::ReadWholeFile(path, out, /*followLinks=*/false);
    }
    bool WriteDurably(const std::string& path, std::string_view bytes) override {
        return eng::WriteNewFileDurably(path, bytes);
    }
    bool Link(const std::string& existing, const std::string& newPath) override {
        // link() would give a second name to a link itself, so only a regular file is linked.
        return eng::IsRegularFileNoFollow(existing) && ::link(existing.c_str(), newPath.c_str()) == 0;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        if (eng::IsLink(to) || (eng::PathTaken(to) && !eng::IsRegularFileNoFollow(to))) return false;
        return std::rename(from.c_str(), to.c_str()) == 0;
    }
    bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
    bool SyncDirectory(const std::string& dir) override {
        const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    }
};

std::string DirOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }
std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

SaveFileSystem& SaveFileSystem::Posix() {
    static PosixFileSystem fs;
    return fs;
}

bool SaveStore::Write(const std::string& path, const ThePlayerData& record) {
    return WriteText(path, SerializePlayerData(record));
}

bool SaveStore::WriteText(const std::string& path, const std::string& xml) {
    const auto fail = [&](const std::string& what) {
        // Seen even with --quiet: progress is being lost.
        eng::Debug::Errorf("SERIALZER: save failed (%s); %s", what.c_str(),
                           fs_.Exists(path) ? "the previous save is kept" : "no save is in place");
        return false;
    };
    const auto text = TheEncryptionManager::EncryptData(xml);
    if (!text) return fail(std::string("no usable key text in config ") + config::kSaveKey);

    const std::string tmp = TempPath(path);
    if (!fs_.WriteDurably(tmp, *text)) {
        fs_.Remove(tmp);
        return fail("could not write " + NameOf(tmp));
    }
    if (fs_.Exists(path)) {
        // The backup is a second name for the current save, so keeping it
        // costs no copy; where links are not supported, it is a copy.
        const std::string bak = BackupPath(path), bakTmp = bak + ".tmp";
        if (fs_.Exists(bakTmp)) fs_.Remove(bakTmp);
        std::string old;
        const bool staged = fs_.Link(path, bakTmp) || (fs_.ReadAll(path, old) && fs_.WriteDurably(bakTmp, old));
        if (!staged || !fs_.Rename(bakTmp, bak)) {
            fs_.Remove(bakTmp);
            fs_.Remove(tmp);
            return fail("could not keep the backup " + NameOf(bak));
        }
    }
    if (!fs_.Rename(tmp, path)) {
        fs_.Remove(tmp);
        return fail("could not rename " + NameOf(tmp) + " over " + NameOf(path));
    }
    if (!fs_.SyncDirectory(DirOf(path))) {
        eng::Debug::Logf("SERIALZER: saved, but flushing the directory of %s failed", NameOf(path).c_str());
        return false;
    }
    eng::Debug::Log("SERIALZER: SAVE DONE!!!!");
    return true;
}

bool SaveStore::DecryptFile(const std::string& path, std::string& xml, std::string& why) {
    std::string text;
    if (!fs_.ReadAll(path, text)) {
        why = "cannot be read";
        return false;
    }
    auto plain = TheEncryptionManager::DecryptData(text, &why);
    if (!plain) return false;
    xml = std::move(*plain);
    return true;
}

std::unique_ptr<ThePlayerData> SaveStore::ReadOne(const std::string& path, std::string& why) {
    std::string xml;
    if (!DecryptFile(path, xml, why)) return nullptr;
    return DeserializePlayerData(xml, why);
}

std::string SaveStore::KeepAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        if (fs_.Exists(aside)) continue;
        return fs_.Rename(path, aside) ? aside : std::string();
    }
    return {};
}

SaveStore::ReadResult SaveStore::Read(const std::string& path) {
    ReadResult r;
    if (!fs_.Exists(path)) return r;
    // Without a usable key nothing can be told about the file, so it is left
    // where it is rather than moved aside as unreadable.
    if (!TheEncryptionManager::CreateRijndaelManaged(&r.why)) {
        r.outcome = Outcome::Unreadable;
        r.why = "no usable key text in config " + std::string(config::kSaveKey) + ": " + r.why;
        eng::Debug::Logf("SERIALZER: %s is left untouched (%s)", NameOf(path).c_str(), r.why.c_str());
        return r;
    }
    r.record = ReadOne(path, r.why);
    if (r.record) {
        r.outcome = Outcome::Loaded;
        return r;
    }
    std::string bakWhy;
    const std::string bak = BackupPath(path);
    if (fs_.Exists(bak)) r.record = ReadOne(bak, bakWhy);
    // The bad file goes aside either way, so the next save does not make it the backup.
    r.keptAs = KeepAside(path);
    const std::string kept = r.keptAs.empty() ? "it could not be moved aside" : "kept as " + NameOf(r.keptAs);
    if (r.record) {
        r.outcome = Outcome::LoadedBackup;
        eng::Debug::Logf("SERIALZER: %s is unreadable (%s); using the backup, %s", NameOf(path).c_str(), r.why.c_str(),
                         kept.c_str());
    } else {
        r.outcome = Outcome::Unreadable;
        const std::string noBak = fs_.Exists(bak) ? "backup unreadable too (" + bakWhy + ")" : "no backup";
        eng::Debug::Logf("SERIALZER: %s is unreadable (%s); %s; %s; starting a fresh record", NameOf(path).c_str(),
                         r.why.c_str(), noBak.c_str(), kept.c_str());
    }
    return r;
}

void SaveStore::DeleteAll(const std::string& path) {
    for (const std::string& p : {path, BackupPath(path), TempPath(path), BackupPath(path) + ".tmp"})
        if (fs_.Exists(p)) fs_.Remove(p);
}

}  // namespace barricade
