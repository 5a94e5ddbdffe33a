// Something that plugs into the engine: created with no arguments, kept under its class name, enabled once.
#pragma once

#include <string_view>

namespace qub {
class QUB;
}

namespace qub::features {

class Feature {
  public:
    static constexpr std::string_view CLASS_NAME = "qub.features.Feature";

    virtual ~Feature() = default;
    [[nodiscard]] virtual std::string_view className() const { return CLASS_NAME; }
    virtual void enable(QUB& qub) = 0;
};

} // namespace qub::features
