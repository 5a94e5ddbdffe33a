// Anything a scene advances once per frame: timelines, display objects, scenes themselves.
#pragma once

namespace qub {

class Updateable {
  public:
    virtual ~Updateable() = default;
    // dt is the time step in seconds.
    virtual void update(double dt) = 0;
};

} // namespace qub
