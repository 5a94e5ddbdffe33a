// Display-tree structure, rendering and update. Walks go by index and hold the node they run, so that a
// callback may add or remove nodes on the way.
#include "qub/display/Object.hpp"

#include "qub/Error.hpp"

#include <algorithm>
#include <unordered_set>

namespace qub::display {

namespace {

// True when `target` is `root` or lies anywhere in its subtree.
bool reaches(const Object* root, const Object* target) {
    std::vector<const Object*> stack{root};
    std::unordered_set<const Object*> seen;
    while (!stack.empty()) {
        const Object* node = stack.back();
        stack.pop_back();
        if (node == target) return true;
        if (!seen.insert(node).second) continue;
        for (const auto& child : node->children) {
            if (child) stack.push_back(child.get());
        }
    }
    return false;
}

} // namespace

void Object::add(const std::shared_ptr<Object>& child) {
    if (!child) throw Error("Cannot add a null display object");
    // A node inside its own subtree would make rendering and updating recurse without end.
    if (reaches(child.get(), this)) throw Error("Cannot add a display object to itself or to its own descendant");
    child->parent = weak_from_this();
    children.push_back(child);
}

void Object::remove(const std::shared_ptr<Object>& child) {
    const auto it = std::find(children.begin(), children.end(), child);
    if (it != children.end()) children.erase(it);
    if (child) child->parent.reset();
}

void Object::renderObject(FrameBuffer& frameBuffer, double absX, double absY) {
    if (!selfRender) throw Error("Display object has no selfRender function");
    // A copy, so that a selfRender that replaces itself does not free the function that is running.
    const SelfRender draw = selfRender;
    draw(frameBuffer, absX, absY);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::shared_ptr<Object> child = children[i];
        if (child) child->renderObject(frameBuffer, absX + child->x, absY + child->y);
    }
}

void Object::update(double dt) { updateChildren(dt); }

void Object::updateChildren(double dt) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::shared_ptr<Object> child = children[i];
        if (child) child->update(dt);
    }
}

} // namespace qub::display
