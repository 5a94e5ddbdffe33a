// The main scene of test engines whose tests draw through hooks or look at the engine itself.
#pragma once

#include "qub/QUB.hpp"
#include "qub/Scene.hpp"

#include <string_view>

namespace qubtest {

// Draws nothing of its own.
class PlainScene : public qub::Scene {
  public:
    static constexpr std::string_view CLASS_NAME = "test.PlainScene";
    explicit PlainScene(qub::QUB& qub) : qub::Scene(qub) {}
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
};

} // namespace qubtest
