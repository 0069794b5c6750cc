#pragma once
// An in-memory file layer for the save file that can fail or "crash" at a
// chosen operation. A failed operation returns false and changes nothing; in
// a crash the chosen operation and every later one are lost (a write that is
// cut leaves the first half of its bytes), which is what a power cut leaves.
#include <map>
#include <string>
#include <vector>

#include "data/save_file.h"

namespace data_test {

class FakeFileSystem final : public barricade::SaveFileSystem {
public:
    enum class Mode { Normal, FailAt, CrashAt };
    std::map<std::string, std::string> files;
    std::vector<std::string> ops;  // mutating operations, in order ("write tmp", ...)
    Mode mode = Mode::Normal;
    int at = -1;  // index of the mutating operation that fails or crashes
    bool linkWorks = true;

    bool Exists(const std::string& p) override { return files.count(p) != 0; }
    bool ReadAll(const std::string& p, std::string& out) override {
        auto it = files.find(p);
        if (it == files.end()) return false;
        out = it->second;
        return true;
    }
    bool WriteDurably(const std::string& p, std::string_view bytes) override {
        const Step s = Begin("write " + p);
        if (s == Step::Fail) return false;
        if (s == Step::Lost) return true;
        if (s == Step::Cut) {
            files[p] = std::string(bytes.substr(0, bytes.size() / 2));
            return true;
        }
        files[p] = std::string(bytes);
        return true;
    }
    bool Link(const std::string& from, const std::string& to) override {
        if (!linkWorks || !files.count(from) || files.count(to)) return false;
        const Step s = Begin("link " + from + " " + to);
        if (s == Step::Fail) return false;
        if (s == Step::Done) files[to] = files[from];
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        if (!files.count(from)) return false;
        const Step s = Begin("rename " + from + " " + to);
        if (s == Step::Fail) return false;
        if (s == Step::Done) {
            files[to] = files[from];
            files.erase(from);
        }
        return true;
    }
    bool Remove(const std::string& p) override {
        if (!files.count(p)) return false;
        const Step s = Begin("remove " + p);
        if (s == Step::Fail) return false;
        if (s == Step::Done) files.erase(p);
        return true;
    }
    bool SyncDirectory(const std::string& dir) override { return Begin("sync " + dir) != Step::Fail; }

    void Reset(Mode m, int index) {
        mode = m;
        at = index;
        ops.clear();
    }

private:
    enum class Step { Done, Fail, Cut, Lost };
    Step Begin(std::string what) {
        const int i = static_cast<int>(ops.size());
        ops.push_back(std::move(what));
        if (mode == Mode::FailAt && i == at) return Step::Fail;
        if (mode == Mode::CrashAt && i == at) return ops.back().rfind("write ", 0) == 0 ? Step::Cut : Step::Lost;
        if (mode == Mode::CrashAt && i > at) return Step::Lost;
        return Step::Done;
    }
};

}  // namespace data_test
