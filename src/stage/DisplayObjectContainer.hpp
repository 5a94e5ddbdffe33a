// A display object that holds others; children are drawn in order, the last on top.
#pragma once

#include "qub/Error.hpp"
#include "stage/DisplayObject.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace stage {

class DisplayObjectContainer : public DisplayObject {
  public:
    // Adds (or moves to the top) a child; a child already held by another container leaves it first.
    void addChild(const std::shared_ptr<DisplayObject>& child) {
        if (!child) throw qub::Error("Cannot add a null display object");
        for (const DisplayObjectContainer* c = this; c != nullptr; c = c->_parent) {
            if (c == child.get()) throw qub::Error("Cannot add a display object to itself or its descendant");
        }
        const std::shared_ptr<DisplayObject> keep = child;
        if (keep->_parent != nullptr) keep->_parent->removeChild(*keep);
        _children.push_back(keep);
        keep->_parent = this;
        keep->_parentObject = this;
        keep->setStage(_stage);
    }

    void removeChild(const DisplayObject& child) {
        auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
        if (it == _children.end()) return;
        const std::shared_ptr<DisplayObject> keep = *it;
        _children.erase(it);
        keep->_parent = nullptr;
        keep->_parentObject = nullptr;
        keep->setStage(nullptr);
    }

    [[nodiscard]] int numChildren() const noexcept { return static_cast<int>(_children.size()); }

    // Null for an index outside the list.
    [[nodiscard]] std::shared_ptr<DisplayObject> getChildAt(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _children.size()) return nullptr;
        return _children[static_cast<std::size_t>(index)];
    }

    [[nodiscard]] const std::vector<std::shared_ptr<DisplayObject>>& children() const noexcept { return _children; }

  protected:
    void setStage(Stage* s) override {
        _stage = s;
        for (const auto& c : _children) c->setStage(s);
    }

  private:
    std::vector<std::shared_ptr<DisplayObject>> _children;
};

} // namespace stage
