// Scene lists are walked by index with the length read again at each step, each item held while it runs,
// so that items may add to or take from the lists they are walked in.
#include "qub/Scene.hpp"

#include "qub/QUB.hpp"
#include "qub/audio/IAudioMixer.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/platforms/IPlatform.hpp"
#include "qub/rom/Rom.hpp"

#include <algorithm>

namespace qub {

namespace {

// Compares raw addresses, so only the first entry holding that very object is erased; an item that
// is not in the list is ignored.
template <class T, class P> void eraseFirst(std::vector<std::shared_ptr<T>>& list, const P* item) {
    const auto it =
        std::find_if(list.begin(), list.end(), [item](const std::shared_ptr<T>& e) { return e.get() == item; });
    if (it != list.end()) list.erase(it);
}

} // namespace

// The platform creates one mixer for each scene, so each scene pauses and resumes only its own
// sounds. Without a ROM, the clear index is 0.
Scene::Scene(QUB& engine) : qub(&engine) {
    audioMixer = engine.platform->createAudioMixer();
    clearColorIndex = engine.rom ? engine.rom->palette.darkestIndex() : 0;
}

void Scene::enter() {
    if (audioMixer) audioMixer->resume();
}

void Scene::leave() {
    if (audioMixer) audioMixer->pause();
}

const input::Controller* Scene::controller(int player) const {
    // Players are numbered 1 to 4; for example, player 0 or player 5 returns null without a map
    // lookup.
    if (player < 1 || player > 4) return nullptr;
    const auto it = qub->controllers.find(player);
    return it == qub->controllers.end() ? nullptr : it->second.get();
}

input::Controller::Direction Scene::dir(int player) const {
    const auto* c = controller(player);
    if (c == nullptr) return {};
    using B = input::ControllerButton;
    // Opposite buttons cancel out: RIGTH and LEFT held together give x = 0. DOWN alone gives y =
    // 1, so y grows downward.
    return {(c->isPressed(B::RIGTH) ? 1 : 0) - (c->isPressed(B::LEFT) ? 1 : 0),
            (c->isPressed(B::DOWN) ? 1 : 0) - (c->isPressed(B::UP) ? 1 : 0)};
}

bool Scene::btn(int player, input::ControllerButton button) const {
    const auto* c = controller(player);
    return c != nullptr && c->isPressed(button);
}

void Scene::add(const std::shared_ptr<display::Renderable>& renderable, const std::shared_ptr<Updateable>& updateable) {
    if (renderable) {
        renderList.push_back(renderable);
        // The cast puts an updateable renderable into updateList as well; passing the same object
        // again as updateable adds a second entry.
        if (auto u = std::dynamic_pointer_cast<Updateable>(renderable)) updateList.push_back(std::move(u));
    }
    if (updateable) updateList.push_back(updateable);
}

void Scene::remove(const std::shared_ptr<display::Renderable>& renderable,
                   const std::shared_ptr<Updateable>& updateable) {
    if (renderable) {
        eraseFirst(renderList, renderable.get());
        // Mirrors add: the updateable side of a renderable is also found and removed by address.
        if (const auto* u = dynamic_cast<const Updateable*>(renderable.get())) eraseFirst(updateList, u);
    }
    if (updateable) eraseFirst(updateList, updateable.get());
}

void Scene::update(double dt) {
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        // The size is read on every pass. If an item removes itself, the next item shifts into
        // index i and is skipped for this frame.
        const auto item = updateList[i];
        if (item) item->update(dt);
    }
}

void Scene::render(display::FrameBuffer& frameBuffer) {
    // Index 0 is a real colour and still clears the buffer; only an empty optional skips clearing.
    if (clearColorIndex) frameBuffer.clear(*clearColorIndex);
    for (std::size_t i = 0; i < renderList.size(); ++i) {
        const auto item = renderList[i];
        // Hidden items stay in the list and are only skipped while drawing.
        if (item && item->visible) item->render(frameBuffer);
    }
}

} // namespace qub
