// The first scene after the splash: "new game" and "exit", chosen with the arrow keys or the pointer and
// started with Enter or a click. The engine keeps the one instance, so the selection survives a game.
#pragma once

#include "qub/Scene.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qub::text {
class Textmap;
}

class MainMenu : public qub::Scene {
  public:
    static constexpr std::string_view CLASS_NAME = "MainMenu";
    static constexpr int MENU_LEFT = 10;
    static constexpr int MENU_TOP = 20;

    explicit MainMenu(qub::QUB& qub);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    std::shared_ptr<qub::text::Textmap> textmap;
    std::vector<std::u16string> items;

    [[nodiscard]] int currentItem() const noexcept { return _currentItem; }
    // Plays "menu" only when the selection really changes; does not redraw.
    int set_currentItem(int value);
    void updateItems();
    void go();

    void init() override;
    // Selects the item under the pointer.
    void update(double dt) override;

  private:
    int _currentItem = 0;
};
