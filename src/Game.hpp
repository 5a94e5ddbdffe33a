// The scene in which the game is played: the entity engine with the game's systems in their fixed order, the
// scene's timeline, the planet, the heads-up display (the ui picture, the ore count, mission control's speech)
// and the script that tells the story and sends the meteors.
#pragma once

#include "ecs/core/fwd.hpp"
#include "qub/Scene.hpp"
#include "qub/timeline/Timeline.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ecs::systems {
class BuyUISystem;
class DrawOrbitPreviewSystem;
class EconomicsSystem;
class ScriptSystem;
} // namespace ecs::systems
namespace qub::display {
class Sprite;
}
namespace qub::text {
class Textmap;
}
namespace qub::tiles {
class Tilemap;
}

// The ore the opening script grants.
inline constexpr int INITIAL_FUND = 200;

class Game : public qub::Scene {
  public:
    static constexpr std::string_view CLASS_NAME = "Game";

    explicit Game(qub::QUB& qub);
    // Breaks the cycles that script triggers form with the meteors carrying them, so a finished game's world
    // is freed with the scene.
    ~Game() override;
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    std::shared_ptr<ecs::core::Engine> engine;
    std::shared_ptr<ecs::systems::BuyUISystem> buyUISystem;
    std::shared_ptr<ecs::systems::EconomicsSystem> econimicsSystem;
    std::shared_ptr<ecs::systems::ScriptSystem> scriptSystem;
    qub::timeline::Timeline timeline;
    std::shared_ptr<qub::tiles::Tilemap> uiTilemap;
    std::shared_ptr<qub::text::Textmap> scoreText;
    std::shared_ptr<qub::text::Textmap> speachText;
    ecs::core::EntityPtr earth;
    bool gameIsOver = false;
    std::optional<double> resetScoreColorTimer;

    // Every picture, sound and map the game and its systems look up by name. init checks them all, so that a
    // ROM without one fails at the start with its name rather than later in the middle of a frame.
    static const std::vector<std::string>& requiredSprites();
    static const std::vector<std::string>& requiredSounds();

    void init() override;
    void update(double dt) override;
    void render(qub::display::FrameBuffer& frameBuffer) override;

    void say(std::u16string_view text);
    void onOreChange(int ore);
    void setupSystems();

    // The planet, the meteors and the end of the game.
    [[nodiscard]] ecs::core::EntityPtr createEarth();
    [[nodiscard]] ecs::core::EntityPtr spawnMeteor();
    void spawnFirstMeteor();
    void explodeEarth();

    // The script: the opening, the first wave, the fire unlock with the second wave, and the endless waves.
    void setupScript();
    void scriptAfterFirstKill();
    void scriptAfterSecondWave();
    void scriptAfterThirdUnlock();

  private:
    // A trigger entity riding on a carrier: it runs the function once after the carrier dies.
    ecs::core::EntityPtr makeTrigger(std::function<void()> action);
    [[nodiscard]] std::shared_ptr<qub::display::Sprite> sprite(const std::string& name) const;
    void clearSpeech();
    // Frees the world once the game has been left for good: nothing of it runs any more.
    void releaseWorld();
    // The shop makes the next satellite kind buyable.
    void unlockNext();

    // Every trigger made, weakly: teardown empties the functions of those that never ran.
    std::vector<std::weak_ptr<ecs::core::Entity>> _triggers;
    bool _released = false;
    // Given the pointer every frame, so kept rather than looked up by name each time.
    std::shared_ptr<ecs::systems::DrawOrbitPreviewSystem> _orbitPreview;
};
