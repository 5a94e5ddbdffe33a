// Listener lists by event type. Inline, like the rest of the display model, so that the engine library below the
// layer in the link order can use it without linking the layer's object code.
#pragma once

#include "stage/Event.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class EventDispatcher {
  public:
    using Listener = std::function<void(const Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Returns an id for removeEventListener (std::function has no identity of its own).
    int addEventListener(std::string type, Listener listener) {
        const int id = ++_nextId;
        _listeners.push_back(Entry{std::move(type), id, std::move(listener), false});
        return id;
    }

    void removeEventListener(std::string_view type, int id) {
        for (auto& e : _listeners) {
            if (e.id == id && e.type == type) e.removed = true;
        }
        compact();
    }

    [[nodiscard]] bool hasEventListener(std::string_view type) const {
        for (const auto& e : _listeners) {
            if (!e.removed && e.type == type) return true;
        }
        return false;
    }

    // Listeners run in the order they were added; one added meanwhile is reached in the same pass, one removed
    // meanwhile is not called, and each call holds its own copy so a listener may remove itself safely.
    bool dispatchEvent(const Event& event) {
        bool any = false;
        ++_dispatching;
        for (std::size_t i = 0; i < _listeners.size(); ++i) {
            if (_listeners[i].removed || _listeners[i].type != event.type) continue;
            Listener fn = _listeners[i].fn;
            any = true;
            fn(event);
        }
        --_dispatching;
        compact();
        return any;
    }

  private:
    struct Entry {
        std::string type;
        int id;
        Listener fn;
        bool removed;
    };

    void compact() {
        if (_dispatching > 0) return;
        std::erase_if(_listeners, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> _listeners;
    int _nextId = 0;
    int _dispatching = 0;
};

} // namespace stage
