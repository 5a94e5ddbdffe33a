// A node of a display tree: drawn by its replaceable selfRender at its absolute position, then its children,
// each at its parent's position plus its own offset; updates pass the time step down the tree.
#pragma once

#include "qub/ColorMap.hpp"
#include "qub/Updateable.hpp"
#include "qub/display/Renderable.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qub::display {

class Object : public Renderable, public Updateable, public std::enable_shared_from_this<Object> {
  public:
    using SelfRender = std::function<void(FrameBuffer&, double, double)>;

    Object() = default;
    ~Object() override = default;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Relative to the parent; for a root, the position in the frame buffer.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // Kept for the owner; nothing in the tree reads them.
    double scrollX = 0;
    double scrollY = 0;
    std::optional<ColorMap> colorMap;
    // The node whose list holds this one; a back reference, so it does not keep the parent alive.
    std::weak_ptr<Object> parent;
    std::vector<std::shared_ptr<Object>> children;
    // Given the frame buffer and the absolute position; the default draws nothing.
    SelfRender selfRender = [](FrameBuffer&, double, double) {};

    // Appends the child and makes this node its parent. It does not take the child out of another parent's
    // list. Throws qub::Error when the child is this node or one of its ancestors in any list, which would
    // make the tree a cycle.
    void add(const std::shared_ptr<Object>& child);
    // Removes the first occurrence, if any; the child's parent is cleared in any case.
    void remove(const std::shared_ptr<Object>& child);

    [[nodiscard]] std::shared_ptr<Object> getParent() const { return parent.lock(); }

    void render(FrameBuffer& frameBuffer) override { renderObject(frameBuffer, x, y); }
    // selfRender, then the children in list order (later children cover earlier ones).
    void renderObject(FrameBuffer& frameBuffer, double absX, double absY);
    void update(double dt) override;

  protected:
    // Walks the children by index, re-reading the list's length, holding each child while it runs.
    void updateChildren(double dt);
};

} // namespace qub::display
