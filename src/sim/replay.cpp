/*
 * Writes a battle's settings, input events and state hashes as lines of text, reads them back with
 * range checks, and feeds them into a later run. FrameTap::Phase ties this together once a frame:
 * pad input first, then playback through Feed, recording through Capture, a state hash every 60
 * frames, and the UI last. Events are matched to the run by frame number, so their order must hold
 * from the recorder through the file to the playback. StateHash and BattleOutcome read the global
 * battle objects and allow for their absence.
 */
#include "sim/replay.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "battle/battle_controller.h"
#include "battle/defense_systems.h"
#include "battle/hand_of_weapon.h"
#include "battle/soldier.h"
#include "battle/the_level.h"
#include "battle/weapon_systems.h"
#include "battle/zombie.h"
#include "battle/zombie_health.h"
#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/the_data_manager.h"
#include "engine/core/application.h"
#include "engine/math/random.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"
#include "engine/ui/pad_navigation.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"

namespace barricade::sim {
namespace {

// Keeps the whole record on one line of the file, which is read line by line. The backslash is
// doubled too, so that a backslash followed by n in the text does not come back as a line break.
std::string Escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Undoes Escape in one pass from the left, taking a backslash and the character after it together.
// A pair other than backslash and n gives its second character; a lone backslash at the very end
// is kept.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i + 1] == 'n' ? '\n' : s[i + 1];
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Limits both screen sizes and touch positions. Touches are compared by absolute value in Parse,
// so a position may be negative, down to -16384.
constexpr float kMaxPixels = 16384.f;
// Flags are read as integers and checked here, so a 2 in the file is refused instead of passing as
// true.
bool Flag(int v) { return v == 0 || v == 1; }
bool ScreenSize(eng::Vector2 s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && s.x >= 1.f && s.y >= 1.f && s.x <= kMaxPixels &&
           s.y <= kMaxPixels;
}

// This is 64-bit FNV-1a: each byte is xored in, then the sum is multiplied. The order of the calls
// matters, and numbers go in as they lie in memory, so changing the type of a value changes the
// hash, and 0.0 differs from -0.0.
struct Hasher {
    uint64_t h = 0xcbf29ce484222325ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001B3ull;
    }
    template <class T>
    void Add(T v) {
        Bytes(&v, sizeof v);
    }
    // Hashes the characters; the template above would take the bytes of the string object, pointer
    // included.
    void Add(const std::string& s) { Bytes(s.data(), s.size()); }
};

}  // namespace

// ---- file ------------------------------------------------------------------------

std::string Replay::Serialize() const {
    // The header must come first and the end line last, because Parse accepts nothing before the
    // one or after the other. A speed of 1 and an empty record are left out.
    std::ostringstream o;
    char buf[128];
    o << "barricade-replay " << kVersion << "\n";
    o << "seed " << seed << "\nlevel " << level << "\ndifficulty " << difficulty << "\n";
    // Nine significant digits are enough to bring any float back exactly, so a replayed position
    // is the recorded one to the last bit.
    std::snprintf(buf, sizeof buf, "screen %.9g %.9g\n", static_cast<double>(screen.x), static_cast<double>(screen.y));
    o << buf << "sound " << (sound ? "on" : "off") << "\nmusic " << (music ? "on" : "off") << "\n";
    if (speed != 1.f) o << "speed " << (speed == 1.5f ? "1.5" : "2") << "\n";
    if (!recordXml.empty()) o << "record " << Escape(recordXml) << "\n";
    for (const ReplayEvent& e : events) {
        switch (e.type) {
            case ReplayEvent::Type::Touch:
                std::snprintf(buf, sizeof buf, "%ld touch %d %d %d %.9g %.9g\n", e.frame, e.down, e.up, e.held,
                              static_cast<double>(e.pos.x), static_cast<double>(e.pos.y));
                break;
            case ReplayEvent::Type::Key:
                std::snprintf(buf, sizeof buf, "%ld key %s %s\n", e.frame, eng::KeyName(e.key), e.down ? "down" : "up");
                break;
            case ReplayEvent::Type::Focus:
                std::snprintf(buf, sizeof buf, "%ld focus %d\n", e.frame, e.down);
                break;
            case ReplayEvent::Type::Screen:
                std::snprintf(buf, sizeof buf, "%ld screen %.9g %.9g\n", e.frame, static_cast<double>(e.pos.x),
                              static_cast<double>(e.pos.y));
                break;
        }
        o << buf;
    }
    for (const auto& [second, hash] : hashes) {
        // Padded with zeros because Parse demands 16 digits: a hash of 1f is written as fourteen
        // zeros and 1f.
        std::snprintf(buf, sizeof buf, "hash %ld %016" PRIx64 "\n", second, hash);
        o << buf;
    }
    o << "end " << frames << " " << outcome << "\n";
    return o.str();
}

// Goes through the text once: the header, then settings, events and hashes in any mixture, then
// the end line. The object is reset first and filled as lines are read, so after a failure it
// holds a partial replay that must not be played. `error` is set only on failure and names the
// line.
bool Replay::Parse(const std::string& text, std::string& error) {
    *this = Replay{};
    std::istringstream in(text);
    std::string line;
    int n = 0;
    bool header = false, ended = false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(n) + ": " + why;
        return false;
    };
    long lastFrame = 0, hashSeconds = 0;
    while (std::getline(in, line)) {
        ++n;
        // Only a line without any characters is skipped; one made of spaces gets as far as the
        // frame number and is refused there.
        if (line.empty()) continue;
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (!header) {
            int v = 0;
            if (word != "barricade-replay" || !(ls >> v) || v < 1 || v > kVersion)
                return fail("not a replay file (expected 'barricade-replay 1' or '2')");
            version = v;
            header = true;
            continue;
        }
        if (ended) return fail("text after 'end'");
        if (word == "seed") {
            // Read signed so that "-1" is refused instead of wrapping round.
            long long v = 0;
            if (!(ls >> v) || v < 0) return fail("seed needs a number from 0");
            seed = static_cast<uint64_t>(v);
        } else if (word == "level") {
            if (!(ls >> level) || level < 0 || level > 45) return fail("level needs 0 to 45");
        } else if (word == "difficulty") {
            ls >> difficulty;
            if (difficulty != "easy" && difficulty != "normal" && difficulty != "nightmare")
                return fail("difficulty must be easy, normal or nightmare");
        } else if (word == "screen") {
            if (!(ls >> screen.x >> screen.y) || !ScreenSize(screen))
                return fail("screen needs a size of 1 to 16384 pixels");
        } else if (word == "sound" || word == "music") {
            std::string v;
            ls >> v;
            if (v != "on" && v != "off") return fail(word + " must be on or off");
            (word == "sound" ? sound : music) = v == "on";
        } else if (word == "speed") {
            if (!(ls >> speed) || (speed != 1.f && speed != 1.5f && speed != 2.f))
                return fail("speed must be 1, 1.5 or 2");
        } else if (word == "record") {
            // Taken from the raw line, since the record may contain spaces and the stream would
            // stop at the first. Seven is the length of the word and the space after it.
            recordXml = Unescape(line.size() > 7 ? line.substr(7) : "");
        } else if (word == "hash") {
            long second = 0;
            std::string hex;
            // Exactly 16 hex digits fit 64 bits, so the conversion below cannot overflow.
            if (!(ls >> second >> hex) || hex.size() != 16 ||
                hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return fail("hash needs a second and 16 hex digits");
            // Checked before the multiplication by 60 further down, which this bound keeps in
            // range.
            if (second < 0 || second > kMaxReplayFrames / 60) return fail("hash second out of range");
            // Hash lines need not be in order, so the largest second is kept for the check at the
            // end line.
            hashSeconds = std::max(hashSeconds, second);
            hashes.emplace_back(second, std::strtoull(hex.c_str(), nullptr, 16));
        } else if (word == "end") {
            if (!(ls >> frames >> outcome) || frames < 0 || frames > kMaxReplayFrames)
                return fail("end needs frames (0 to " + std::to_string(kMaxReplayFrames) + ") and an outcome");
            if (lastFrame > frames) return fail("an event comes after the end frame");
            // With 600 frames a hash for second 10 is accepted, and one for second 11 would need
            // frame 660 and is refused.
            if (hashSeconds * 60 > frames) return fail("a state hash comes after the end frame");
            if (outcome != "victory" && outcome != "defeat" && outcome != "none")
                return fail("outcome must be victory, defeat or none");
            ended = true;
        } else {
            char* endp = nullptr;
            ReplayEvent e;
            errno = 0;
            // Any other line must open with its frame number. The end pointer shows whether the
            // whole word was a number: 12a stops at the a and is reported as an unknown line.
            e.frame = std::strtol(word.c_str(), &endp, 10);
            if (*endp || e.frame < 1) return fail("unknown line '" + word + "'");
            // errno was cleared above because strtol sets it on overflow but does not reset it on
            // success.
            if (errno == ERANGE || e.frame > kMaxReplayFrames) return fail("frame " + word + " out of range");
            // Feed walks the events once and never turns back, so a falling frame number would be
            // lost. Equal numbers are fine and are played in file order.
            if (e.frame < lastFrame) return fail("frames must not go back");
            lastFrame = e.frame;
            std::string kind;
            ls >> kind;
            if (kind == "touch") {
                int d = 0, u = 0, h = 0;
                if (!(ls >> d >> u >> h >> e.pos.x >> e.pos.y) || !Flag(d) || !Flag(u) || !Flag(h) ||
                    !std::isfinite(e.pos.x) || !std::isfinite(e.pos.y) || std::fabs(e.pos.x) > kMaxPixels ||
                    std::fabs(e.pos.y) > kMaxPixels)
                    return fail("touch needs down up held (0 or 1) and x y on the screen");
                e.type = ReplayEvent::Type::Touch;
                e.down = d, e.up = u, e.held = h;
            } else if (kind == "key") {
                std::string name, state;
                ls >> name >> state;
                e.type = ReplayEvent::Type::Key;
                e.key = eng::KeyFromName(name.c_str());
                if (e.key == eng::Key::None) return fail("unknown key '" + name + "'");
                if (state != "down" && state != "up") return fail("key needs down or up");
                e.down = state == "down";
            } else if (kind == "focus") {
                int f = 0;
                if (!(ls >> f) || !Flag(f)) return fail("focus needs 0 or 1");
                e.type = ReplayEvent::Type::Focus;
                e.down = f != 0;
            } else if (kind == "screen") {
                if (!(ls >> e.pos.x >> e.pos.y) || !ScreenSize(e.pos))
                    return fail("screen needs a size of 1 to 16384 pixels");
                e.type = ReplayEvent::Type::Screen;
            } else {
                return fail("unknown event '" + kind + "'");
            }
            events.push_back(e);
        }
    }
    if (!header) {
        n = 1;
        return fail("not a replay file (expected 'barricade-replay 1' or '2')");
    }
    if (!ended) return fail("the file ends without an 'end' line");
    return true;
}

// `error` is touched only when the write fails, and then carries the writer's reason.
bool Replay::Save(const std::string& path, std::string& error) const {
    std::string why;
    if (!eng::WriteFileAtomic(path, Serialize(), &why)) {
        error = why;
        return false;
    }
    return true;
}

bool Replay::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!eng::ReadWholeFile(path, text)) {
        error = "cannot read " + path + " (missing, unreadable or not a regular file)";
        return false;
    }
    if (!Parse(text, error)) {
        // Puts the path before Parse's own message, giving the path, the line number and the
        // reason in turn.
        error = path + ": " + error;
        return false;
    }
    return true;
}

// ---- state -------------------------------------------------------------------------

std::string StartingRecordXml() {
    // A save path on the data manager is taken as the sign that the record is loaded, and the live
    // record is then used. Otherwise the save file is read, unless the settings still mark a first
    // run; that case, like an unreadable save, gives an empty string.
    TheDataManager* dm = TheDataManager::Instance;
    if (dm && !dm->SavePath().empty()) return SerializePlayerData(dm->THE_DATA_PLAYER());
    // Not loaded yet: what TheDataManager::LoadDataPlayer will find.
    if (eng::Settings::GetInt(TheDataManager::kFirstTimeKey, 0) == 0) return {};
    auto saved = SaveStore(TheDataManager::FileSystem())
                     .Read(eng::PlatformInfo::DataDir() + "/" + TheDataManager::kSaveFileName);
    return saved.record ? SerializePlayerData(*saved.record) : std::string();
}

// Only a version 1 replay makes presentation and gameplay draw from one random stream. Recording,
// with a null playback, and newer replays keep them apart. It needs the version, so the replay has
// to be parsed before this call.
void PrepareRandomFor(const Replay* playback) {
    eng::Random::SharePresentationWithGameplay(playback && playback->version < 2);
}

// Condenses the state that should match between a recording and its playback. Values go in by a
// fixed sequence of calls, so adding, removing or reordering one makes hashes in existing files
// disagree. Absent objects are passed over and leave no mark.
uint64_t StateHash(eng::World& world) {
    Hasher h;
    h.Add(eng::Random::State());
    h.Add(world.sceneName());
    if (BattleController* bc = BattleController::Instance) {
        h.Add(static_cast<int>(bc->eGameStatus));
        h.Add(static_cast<int>(bc->eInputType));
    }
    if (TheLevel* level = TheLevel::Instance) h.Add(level->iCurrentWave);
    for (const eng::Component* c : world.updateList()) {
        const auto* z = dynamic_cast<const Zombie*>(c);
        // Dead zombies are left out. The living count in the order of the update list, so the same
        // zombies in another order give another hash.
        if (!z || !z->ALIVE) continue;
        h.Add(z->vCurrentPos.x);
        h.Add(z->vCurrentPos.y);
        if (z->HEALTH) h.Add(z->HEALTH->iCurrentTotalHeath);
    }
    if (Soldier* s = Soldier::Instance)
        if (s->DEFENSE_MANAGER) h.Add(s->DEFENSE_MANAGER->fCurrentDefense);
    if (WeaponSystems* w = HandOfWeapon::Weapons())
        if (w->CURRENT_WEAPON) h.Add(w->CURRENT_WEAPON->iAmmoInMagazine);
    if (TheDataManager* dm = TheDataManager::Instance) {
        const ThePlayerData& r = dm->THE_DATA_PLAYER();
        h.Add(r.iGem);
        for (const auto& g : r.LIST_WEAPON) h.Add(g->iCurrentAmmo);
        for (const auto& s : r.LIST_SUPPORT) h.Add(s->iCurrentValue);
        for (int star : r.LIST_STAR) h.Add(star);
    }
    return h.h;
}

// These are the three words Parse accepts on the end line; a battle still running gives "none", as
// does having no battle at all.
std::string BattleOutcome() {
    const BattleController* bc = BattleController::Instance;
    if (!bc) return "none";
    if (bc->eGameStatus == BattleController::GAME_STATUS::victory) return "victory";
    if (bc->eGameStatus == BattleController::GAME_STATUS::gameover) return "defeat";
    return "none";
}

// ---- input -------------------------------------------------------------------------

void InputRecorder::Capture(const eng::Input& in, long frame) {
    constexpr size_t kKeys = static_cast<size_t>(eng::Key::Count);
    if (first_) {
        keys_ = {};
        // Starts from the size in the replay's header, so a screen that already differs on the
        // first captured frame is written as an event.
        screen_ = out_.screen;
        first_ = false;
    }
    if (in.screenSize() != screen_) {
        screen_ = in.screenSize();
        ReplayEvent e;
        e.type = ReplayEvent::Type::Screen;
        e.frame = frame;
        e.pos = screen_;
        out_.events.push_back(e);
    }
    const bool down = in.GetTouchDown(), up = in.GetTouchUp(), held = in.GetTouch();
    const eng::Vector2 pos = in.touchPosition();
    // A finger resting in place writes nothing, since playback keeps the last touch state by
    // itself. A press or release is written even when position and held state end up unchanged, as
    // with a quick tap.
    if (down || up || held != held_ || pos != pos_) {
        ReplayEvent e;
        e.frame = frame;
        e.down = down, e.up = up, e.held = held;
        e.pos = pos;
        out_.events.push_back(e);
        held_ = held;
        pos_ = pos;
    }
    // Most frames press nothing and hold what the last one held.
    if (!in.AnyKeyDown() && std::memcmp(in.HeldKeys().data(), keys_.data(), keys_.size()) == 0) return;
    for (size_t i = 1; i < kKeys; ++i) {
        const auto k = static_cast<eng::Key>(i);
        const bool pressed = in.GetKeyDown(k), isHeld = in.GetKey(k);
        ReplayEvent e;
        e.type = ReplayEvent::Type::Key;
        e.frame = frame;
        e.key = k;
        if (pressed) {
            e.down = true;
            out_.events.push_back(e);
        }
        // Covers two cases: a key held last frame and now free, and one pressed and released
        // within this frame, which writes its down and then its up under the same frame number.
        if ((pressed || keys_[i]) && !isHeld) {
            e.down = false;
            out_.events.push_back(e);
        }
        keys_[i] = isHeld;
    }
}

// Uses the same event list as Capture, so the caller must pass a frame no earlier than the last
// one recorded.
void InputRecorder::Focus(bool focused, long frame) {
    ReplayEvent e;
    e.type = ReplayEvent::Type::Focus;
    e.frame = frame;
    e.down = focused;
    out_.events.push_back(e);
}

void InputPlayback::Feed(eng::Input& in, long frame, eng::Vector2 scale) {
    while (next_ < replay_.events.size() && replay_.events[next_].frame < frame) ++next_;
    // Events of frames already past were dropped above. `next_` is kept between calls, so each
    // event is fed at most once, and those of one frame go in as recorded.
    for (; next_ < replay_.events.size() && replay_.events[next_].frame == frame; ++next_) {
        const ReplayEvent& e = replay_.events[next_];
        const eng::Vector2 p{e.pos.x * scale.x, e.pos.y * scale.y};
        switch (e.type) {
            case ReplayEvent::Type::Touch: {
                // Rebuild exactly the flags the recorded frame saw.
                const bool wasHeld = in.GetTouch();
                if (!e.down && !e.up) {
                    in.TouchMove(p);
                } else if (e.down && !e.up) {
                    in.TouchDown(p);
                } else if (!e.down && e.up) {
                    in.TouchUp(p);
                } else if (wasHeld) {
                    // The finger was down, so the release came first. With flags 1 1 1 it lifted
                    // and came down again; with 1 1 0 it lifted once more afterwards.
                    in.TouchUp(p);
                    in.TouchDown(p);
                    if (!e.held) in.TouchUp(p);
                } else {
                    // The finger was up, so the press came first. Flags 1 1 0 are a simple tap,
                    // and 1 1 1 a tap followed by a new press that stays.
                    in.TouchDown(p);
                    in.TouchUp(p);
                    if (e.held) in.TouchDown(p);
                }
                break;
            }
            case ReplayEvent::Type::Key:
                if (e.down)
                    in.KeyDown(e.key);
                else
                    in.KeyUp(e.key);
                break;
            case ReplayEvent::Type::Focus:
                // The touch is cancelled before the listeners hear of the lost focus.
                if (!e.down) in.CancelTouch();
                eng::Application::focusListeners().Notify(e.down);
                break;
            case ReplayEvent::Type::Screen:
                // In scaled playback the touches are fitted to the present window, so a recorded
                // size must not replace it.
                if (scale.x == 1.f && scale.y == 1.f) in.SetScreenSize(e.pos);
                break;
        }
    }
}

// ---- the tap -------------------------------------------------------------------------

FrameTap& FrameTap::Get() {
    // One shared tap, created at first use; Phase is called with the world alone and finds its
    // state through this.
    static FrameTap tap;
    return tap;
}

OutcomeWatch::OutcomeWatch() {
    TheEventManager::OnGameWin.Subscribe<&OutcomeWatch::Win>(this);
    TheEventManager::OnGameover.Subscribe<&OutcomeWatch::Lose>(this);
}

// The events hold a pointer to this object, so both subscriptions must end before it goes, or the
// next win or defeat would call a destroyed watch.
OutcomeWatch::~OutcomeWatch() {
    TheEventManager::OnGameWin.Unsubscribe<&OutcomeWatch::Win>(this);
    TheEventManager::OnGameover.Unsubscribe<&OutcomeWatch::Lose>(this);
}

void FrameTap::Install(eng::World& world) {
    world.inputPhase = &FrameTap::Phase;
    // Set here as well as in Phase, so that a focus change before the first Phase is not numbered
    // from an older run.
    lastFrame = world.frameCount();
    outcome = std::make_unique<OutcomeWatch>();
}

void FrameTap::Phase(eng::World& world) {
    FrameTap& t = Get();
    const long frame = world.frameCount();
    // A controller speaks through touches and keys, so the recording holds what it did.
    eng::ui::PadNavigation::Apply(world);
    t.lastFrame = frame;
    if (t.playback) {
        eng::Vector2 scale{1.f, 1.f};
        if (t.playbackScreen.x > 0.f && t.playbackScreen.y > 0.f) {
            const eng::Vector2 s = world.input().screenSize();
            // A replay made at 800 by 600 and played at 1600 by 1200 gives a scale of 2 by 2, so a
            // touch at 100, 50 lands at 200, 100. Without a positive playback size the scale stays
            // 1.
            scale = {s.x / t.playbackScreen.x, s.y / t.playbackScreen.y};
        }
        t.playback->Feed(world.input(), frame, scale);
    }
    if (t.recorder) {
        // Focus changes go into the recording beside the touches and keys.
        eng::FocusListeners& focus = eng::Application::focusListeners();
        // Phase runs every frame, so the listener is added only while its token is not registered;
        // otherwise each focus change would be recorded many times.
        if (!focus.Has(t.focusToken))
            t.focusToken = focus.Add([](bool focused) {
                FrameTap& tap = FrameTap::Get();
                // The recorder is looked up at the time of the change, since the listener can
                // outlast the recording. The change falls after this frame's input was read, so it
                // belongs to the next one: after frame 240 it is recorded at 241.
                if (tap.recorder) tap.recorder->Focus(focused, tap.lastFrame + 1);
            });
        t.recorder->Capture(world.input(), frame);
    }
    // Frame 61 reports second 1 and frame 121 second 2, when 60 and 120 frames lie behind. The
    // hash comes before the UI handles this frame's input, and recording and playback must both
    // keep to that point for their hashes to agree.
    if (t.hashing && frame > 1 && (frame - 1) % 60 == 0 && t.onHash) t.onHash((frame - 1) / 60, StateHash(world));
    // Last, so the UI sees pad and played-back input in the same frame, and its reactions come
    // after the recording and the hash.
    eng::ui::UiSystem::ProcessInput(world);
}

}  // namespace barricade::sim
