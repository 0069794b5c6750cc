/*
 * Keeps the scene tree consistent while objects are re-parented, reordered, switched on or off and
 * given components. A parent's child list, or the world's root list, owns each object through a
 * unique_ptr, so a move between lists transfers ownership. The world is told of structural changes
 * and carries out activation and deactivation.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : transform_(*this), world_(world), name_(std::move(name)) {}

GameObject::~GameObject() {
    if (refSlot_) *refSlot_ = nullptr;
    if (activityWatcher_) activityWatcher_->ActivityGone(activityTag_);
}

ObjectRef::ObjectRef(GameObject* obj) {
    if (!obj) return;
    // The cell is made for the first reference and reused by later ones, so all links to an object
    // go null together.
    if (!obj->refSlot_) obj->refSlot_ = std::make_shared<GameObject*>(obj);
    slot_ = obj->refSlot_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    c->transform_ = &transform_;
    c->world_ = &world_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_.NoteStructureChange();
    world_.ComponentAdded(ref);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyPending_) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Under an inactive parent only the flag is stored, as the object stays inactive in the
    // hierarchy either way.
    if (!parentActive) return;
    if (active)
        world_.Activate(*this);
    else
        world_.Deactivate(*this);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the parent changes, since afterwards the same local values could give another
    // world placement.
    const Vector3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const bool wasActive = activeInHierarchy_;

    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership moves to self first, because erasing an entry that still held the object would
    // destroy it.
    self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : world_.roots_).push_back(std::move(self));
    world_.NoteStructureChange();
    transform_.ParentChanged(newParent ? &newParent->transform_ : nullptr);
    if (keepWorldPosition) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    const bool nowActive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (wasActive != nowActive) {
        if (nowActive)
            world_.Activate(*this);
        else
            world_.Deactivate(*this);
    }
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    const int from = siblingIndex();
    if (from < 0) return;
    // The index is the final position: moving A to 2 in A B C D leaves B C D, then gives B C A D.
    // Values out of range clamp, so 9 becomes 3 here.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    world_.NoteStructureChange();
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string::npos) return c.get();
        // Siblings may share a name: for "a/b", a first "a" without a "b" is passed over and the
        // next "a" is tried.
        if (auto* deeper = c->FindChild(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

}  // namespace eng
