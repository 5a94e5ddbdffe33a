// The screen after the planet's explosion: four centred lines, and any key back to the main menu.
#pragma once

#include "qub/Scene.hpp"

#include <memory>
#include <string_view>

namespace qub::text {
class Textmap;
}

class GameOver : public qub::Scene {
  public:
    static constexpr std::string_view CLASS_NAME = "GameOver";

    explicit GameOver(qub::QUB& qub);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    std::shared_ptr<qub::text::Textmap> text;

    void init() override;
};
