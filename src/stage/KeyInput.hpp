// Turns SDL key and text events into the stage's key events: the key code from the physical key, in the engine's
// numbering, and the character that key produced.
//
// The character of a key-down comes from the key-down itself whenever the layout's key symbol says it plainly
// (printable ASCII without Shift, letters with Shift or Caps Lock; the key left of "1" gives the backquote 96
// whatever the layout). Otherwise, for Shift with a non-letter or for a layout whose symbol is not ASCII (Cyrillic),
// the key-down waits for the text event that SDL queues right after it and takes its first UTF-16 unit; when none
// comes before the next event, the key-down goes out with character 0. Either way each press (and each auto-repeat)
// gives one key-down with its character. Keys held with Ctrl or Alt, Delete and keys without text give 0; text that
// no key-down announced (input-method commits) is dropped, since a character travels only with a key-down.
#pragma once

#include "stage/EventDispatcher.hpp"

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace stage {

class KeyInput {
  public:
    // The key code of a physical key, 0 for keys the engine does not number.
    [[nodiscard]] static int keyCode(SDL_Scancode scancode) noexcept;

    // The character of a key-down when the event itself tells it, or nothing when the text event must say.
    [[nodiscard]] static std::optional<int> charCode(const SDL_Keysym& key) noexcept;

    // Handles one event; returns false for an event that is not about keys (after delivering a waiting key-down).
    bool handle(const SDL_Event& event, EventDispatcher& target);

    // Delivers a key-down still waiting for its text, with character 0. Call when the event queue is empty.
    void flush(EventDispatcher& target);

  private:
    std::optional<int> _pending;
    bool _expectText = false;
};

} // namespace stage
