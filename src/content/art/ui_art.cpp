/*
 * Turns the kit's recipes into finished sprites. The recipe lists are merged once into a name
 * table; callers draw one entry by name, or pass names that become a job list, drawn on several
 * threads and then added to the atlas by the calling thread. Pixel maps are read from asset text
 * into a cache behind a lock, so drawings running side by side can share them.
 */
#include "content/art/ui_art.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "content/art/art_names.h"
#include "content/art/ui_parts.h"
#include "engine/core/threads.h"
#include "engine/diag/log.h"
#include "engine/resources/resources.h"

namespace barricade::content::art {

namespace {

// Built on first use; threads that ask for it meanwhile wait until it is complete.
const std::map<std::string, Recipe>& AllRecipes() {
    static const std::map<std::string, Recipe> all = [] {
        Recipes list;
        AddPanelRecipes(list);
        AddMarkRecipes(list);
        AddIconRecipes(list);
        AddLogoRecipes(list);
        AddSceneRecipes(list);
        std::map<std::string, Recipe> m;
        // The key is copied before the recipe is moved, since a pair builds its first member
        // first. A name added twice keeps its first recipe.
        for (auto& r : list) m.emplace(r.name, std::move(r));
        return m;
    }();
    return all;
}

}  // namespace

bool DrawUiPiece(const std::string& name, ArtPiece& out) {
    const auto& all = AllRecipes();
    auto it = all.find(name);
    if (it == all.end()) return false;
    out = it->second.make();
    out.name = name;
    return true;
}

void DrawAndAdd(const std::vector<const Recipe*>& jobs, int threads,
                const std::function<bool(const std::string&)>& heavy) {
    // Without pixels a recipe takes microseconds: starting threads would cost more.
    if (eng::Image::SizesOnly() || !eng::kWorkerThreads) threads = 1;
    // The count includes the calling thread: 8 cores give 4, so 3 are started below.
    if (threads <= 0) threads = int(std::clamp(eng::UsableCores(), 1u, 4u));
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (heavy) std::stable_partition(order.begin(), order.end(), [&](size_t i) { return heavy(jobs[i]->name); });
    // One slot per job, so the threads write to separate elements without a lock.
    std::vector<ArtPiece> done(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // next++ hands each index to one thread, so a slow drawing does not hold up the others.
        for (size_t k = next++; k < order.size(); k = next++) done[order[k]] = jobs[order[k]]->make();
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // Runs after the joins, since done must be complete before it is read, and in job order, not
    // finishing order.
    for (size_t i = 0; i < jobs.size(); ++i)
        eng::SpriteAtlas::Add(jobs[i]->name, std::move(done[i].image), done[i].pivot, done[i].pixelsPerUnit,
                              done[i].borders);
}

namespace {
template <class ByName>
std::vector<const Recipe*> Collect(const ByName& byName, std::span<const std::string_view> names) {
    std::vector<const Recipe*> jobs;
    for (std::string_view n : names) {
        auto it = byName.find(std::string(n));
        if (it == byName.end()) {
            eng::Debug::Logf("art: no drawing for %.*s", int(n.size()), n.data());
            continue;
        }
        jobs.push_back(&*it->second);
    }
    return jobs;
}
}  // namespace

// The pointers lead into recipes, which must outlive the jobs and must not be resized meanwhile.
std::vector<const Recipe*> JobsFor(const Recipes& recipes, std::span<const std::string_view> names) {
    std::map<std::string, const Recipe*> byName;
    for (const Recipe& r : recipes) byName.emplace(r.name, &r);
    return Collect(byName, names);
}

std::vector<const Recipe*> JobsFor(const std::map<std::string, Recipe>& recipes,
                                   std::span<const std::string_view> names) {
    std::map<std::string, const Recipe*> byName;
    for (const auto& [name, r] : recipes) byName.emplace(name, &r);
    return Collect(byName, names);
}

void BuildUiArt(int threads) {
    // The full-screen pieces go first so no thread is left alone with one at the end.
    DrawAndAdd(JobsFor(AllRecipes(), kUiArtNames), threads,
               [](const std::string& n) { return n.starts_with("bg/") || n == "ui/logo"; });
}

const eng::Image* ArtMap(const std::string& file, const std::string& map) {
    static std::mutex mu;
    static std::map<std::string, eng::PixelMapResult> cache;
    std::lock_guard lock(mu);
    auto it = cache.find(file);
    if (it == cache.end()) {
        std::string text;
        eng::PixelMapResult res;
        if (!eng::Resources::ReadAssetText("art/" + file, text)) {
            res.error = "missing file";
            eng::Debug::Logf("art: cannot read assets/art/%s", file.c_str());
        } else {
            res = eng::ParsePixelMaps(text);
            if (!res.ok()) eng::Debug::Logf("art: assets/art/%s: %s", file.c_str(), res.error.c_str());
        }
        // Failures are cached too, so a missing file is read and logged once. The returned
        // pointers stay valid because map nodes do not move and entries are not removed.
        it = cache.emplace(file, std::move(res)).first;
    }
    const eng::Image* img = it->second.Find(map);
    if (!img && it->second.ok()) eng::Debug::Logf("art: assets/art/%s has no map '%s'", file.c_str(), map.c_str());
    return img;
}

}  // namespace barricade::content::art
