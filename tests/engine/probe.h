/*
 * Turns lifecycle calls into strings such as "A1.Awake" for tests to compare. Several probes can
 * share one journal, so their entries interleave in call order. Counters and trigger names stay on
 * each probe.
 */
#pragma once
// A component that writes each lifecycle call into a shared journal, so tests
// can assert the exact order the world produced.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"

namespace testing_probe {

using Journal = std::vector<std::string>;

class Probe : public eng::Component {
public:
    Probe(Journal& j, std::string id) : j_(j), id_(std::move(id)) {}
    int updates = 0;
    int lateUpdates = 0;
    std::vector<std::string> triggers;

protected:
    void Awake() override { j_.push_back(id_ + ".Awake"); }
    void OnEnable() override { j_.push_back(id_ + ".OnEnable"); }
    void Start() override { j_.push_back(id_ + ".Start"); }
    void Update() override {
        // Counts each frame but journals the first one alone, so long runs do not flood the
        // journal. LateUpdate does the same.
        if (updates++ == 0) j_.push_back(id_ + ".Update");
    }
    void LateUpdate() override {
        if (lateUpdates++ == 0) j_.push_back(id_ + ".LateUpdate");
    }
    void OnDisable() override { j_.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { j_.push_back(id_ + ".OnDestroy"); }
    void OnTriggerEnter2D(eng::Collider2D& other) override {
        triggers.push_back(other.gameObject().name());
        j_.push_back(id_ + ".Trigger(" + other.gameObject().name() + ")");
    }

private:
    // Held by reference: the journal must outlive the probe, whose OnDestroy still writes to it.
    Journal& j_;
    std::string id_;
};

}  // namespace testing_probe
