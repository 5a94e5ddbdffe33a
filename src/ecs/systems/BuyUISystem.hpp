// The satellite shop: a row of round buttons at the bottom of the screen, one per satellite type unlocked
// so far, with its picture and price. A click on a button the player can afford starts a placement preview
// that follows the mouse; the next left click buys the satellite and puts it on the preview's orbit, while
// Escape or the right button cancels without charge. The satellite recipes live here.
#pragma once

#include "ecs/core/System.hpp"
#include "qub/ColorMap.hpp"
#include "qub/input/KeyboardEvent.hpp"
#include "qub/input/MouseEvent.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qub {
class QUB;
namespace display {
class Sprite;
}
} // namespace qub

namespace ecs::systems {

class BuyUISystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.BuyUISystem";

    static inline int BTN_RADIUS = 10;
    static inline int BTN_GAP = 3;

    struct Point {
        int x;
        int y;
    };

    // Throws qub::Error when the ROM lacks a satellite picture or a price label, so that a broken ROM is
    // told at start rather than in the middle of a game; spawnSatellite likewise for a type without a picture. The
    // engine outlives the game scene and its systems.
    explicit BuyUISystem(qub::QUB& qub);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    qub::QUB* qub;
    // The preview while the player places a satellite; null otherwise.
    core::EntityPtr placementPreview;
    // Types still locked, in unlock order.
    std::vector<std::string> allOptions{"laser", "fire", "bomb"};
    // Unlocked types in unlock order; button i stands for options[i].
    std::vector<std::string> options;
    // Prices go by position in options, not by type: the types are always unlocked in the same order.
    std::vector<int> prices{50, 100, 200};

    void unlockNext();
    // The row is centred on the screen, so the centres move as types are unlocked.
    [[nodiscard]] Point buttonCenter(int index) const;
    void keyEvent(const qub::input::KeyboardEvent& event);
    // Coordinates in frame-buffer pixels.
    void mouseEvent(const qub::input::MouseEvent& event);
    // Every entity is a member (the shop requires nothing) and none has per-frame work here, so the pass
    // skips the walk over the whole world that the base would make to do nothing.
    void update(double) override {}
    void render(qub::display::FrameBuffer& frameBuffer) override;

    // Neither registers what it builds.
    [[nodiscard]] core::EntityPtr spawnPreview(const core::EntityPtr& satellite, int x, int y) const;
    [[nodiscard]] core::EntityPtr spawnSatellite(const std::string& type) const;

  private:
    void cancelPlacement();
    void place();
    void choose(int x, int y);
    [[nodiscard]] int priceAt(std::size_t index) const;
    [[nodiscard]] int ore() const;
    // A name the ROM lacks: null, or a qub::Error naming it.
    [[nodiscard]] std::shared_ptr<qub::display::Sprite> findSprite(const std::string& name) const;
    std::shared_ptr<qub::display::Sprite> requireSprite(const std::string& name) const;

    // The price label's colour 5 becomes the label colour: itself when affordable, grey when not.
    qub::ColorMap _affordableLabel{{5, 5}};
    qub::ColorMap _greyLabel{{5, 16}};
};

} // namespace ecs::systems
