// The base of every scene: what it draws, what it advances each frame, its background index, its own
// audio mixer, and the handlers that receive device events while it is current.
#pragma once

#include "qub/Updateable.hpp"
#include "qub/display/Renderable.hpp"
#include "qub/input/Controller.hpp"
#include "qub/input/ControllerButton.hpp"
#include "qub/input/ControllerEvent.hpp"
#include "qub/input/KeyboardEvent.hpp"
#include "qub/input/MouseEvent.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace qub {

class QUB;
namespace audio {
class IAudioMixer;
}

class Scene : public display::Renderable, public Updateable {
  public:
    static constexpr std::string_view CLASS_NAME = "qub.Scene";

    // Every derived scene takes the engine as its only argument (the scene stack creates scenes so) and
    // declares its own CLASS_NAME and className().
    explicit Scene(QUB& qub);
    [[nodiscard]] virtual std::string_view className() const { return CLASS_NAME; }

    // The engine outlives its scenes: it owns the scene cache.
    QUB* qub;
    std::vector<std::shared_ptr<display::Renderable>> renderList;
    std::vector<std::shared_ptr<Updateable>> updateList;
    // The frame buffer is cleared to it before drawing; empty means no clearing.
    std::optional<int> clearColorIndex;
    std::shared_ptr<audio::IAudioMixer> audioMixer;

    // Resumes the mixer; called whenever the scene becomes current.
    void enter();
    // Called once, right after the scene stack created the scene.
    virtual void init() {}
    // Pauses the mixer; called when setScene replaces this scene.
    void leave();
    // The direction buttons of a player's controller; (0, 0) for a player without one.
    [[nodiscard]] input::Controller::Direction dir(int player = 1) const;
    // Whether a button of a player's controller is down; false for a player without one.
    [[nodiscard]] bool btn(int player, input::ControllerButton button) const;
    [[nodiscard]] bool btn(input::ControllerButton button) const { return btn(1, button); }
    // A renderable that is also updateable goes into both lists. Null arguments are ignored.
    void add(const std::shared_ptr<display::Renderable>& renderable,
             const std::shared_ptr<Updateable>& updateable = nullptr);
    // Takes out the first occurrence from each list concerned.
    void remove(const std::shared_ptr<display::Renderable>& renderable,
                const std::shared_ptr<Updateable>& updateable = nullptr);

    // Replaceable handlers; the engine calls whatever they hold at the time of the event.
    std::function<void(const input::ControllerEvent&)> controllerEvent = [](const input::ControllerEvent&) {};
    std::function<void(const input::KeyboardEvent&)> keyboardEvent = [](const input::KeyboardEvent&) {};
    std::function<void(const input::MouseEvent&)> mouseEvent = [](const input::MouseEvent&) {};

    // Updates the update list in order; items appended meanwhile are updated in the same pass.
    void update(double dt) override;
    // Clears to clearColorIndex, then draws the visible items of the render list in order.
    void render(display::FrameBuffer& frameBuffer) override;

  private:
    [[nodiscard]] const input::Controller* controller(int player) const;
};

} // namespace qub
