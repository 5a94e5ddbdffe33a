// The base of everything on the display list: position, scale, visibility and the mapping of stage points into
// the object's own coordinates. Only translation and scale exist; nothing on this stage rotates.
#pragma once

#include "stage/EventDispatcher.hpp"
#include "stage/Point.hpp"

namespace stage {

class Stage;
class DisplayObjectContainer;

class DisplayObject : public EventDispatcher {
  public:
    double x = 0.0;
    double y = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool visible = true;

    // The stage this object is on (itself for the stage), or null while it is not on one.
    [[nodiscard]] Stage* stage() const noexcept { return _stage; }
    [[nodiscard]] DisplayObjectContainer* parent() const noexcept { return _parent; }

    // The size of the object's own content before scaling.
    [[nodiscard]] virtual double naturalWidth() const { return 0.0; }
    [[nodiscard]] virtual double naturalHeight() const { return 0.0; }

    [[nodiscard]] double width() const { return naturalWidth() * scaleX; }
    [[nodiscard]] double height() const { return naturalHeight() * scaleY; }
    // Setting a size scales the content; an object without content keeps its scale (there is nothing to scale).
    void setWidth(double w) {
        if (naturalWidth() != 0.0) scaleX = w / naturalWidth();
    }
    void setHeight(double h) {
        if (naturalHeight() != 0.0) scaleY = h / naturalHeight();
    }

    // Stage coordinates into this object's coordinates, through every ancestor. A zero scale has no inverse:
    // the result is then not a number, and callers that map the pointer check the scale first.
    [[nodiscard]] Point globalToLocal(Point p) const {
        if (_parentObject != nullptr) p = _parentObject->globalToLocal(p);
        return {(p.x - x) / scaleX, (p.y - y) / scaleY};
    }
    [[nodiscard]] Point localToGlobal(Point p) const {
        const Point q{p.x * scaleX + x, p.y * scaleY + y};
        return _parentObject != nullptr ? _parentObject->localToGlobal(q) : q;
    }

  protected:
    friend class DisplayObjectContainer;
    virtual void setStage(Stage* s) { _stage = s; }

    Stage* _stage = nullptr;
    DisplayObjectContainer* _parent = nullptr;
    // The same parent seen as a display object, so the transforms need no complete container type here.
    const DisplayObject* _parentObject = nullptr;
};

} // namespace stage
