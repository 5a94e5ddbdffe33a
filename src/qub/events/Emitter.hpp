// The engine's one event mechanism: an ordered list of listeners, each called with every emitted value.
#pragma once

#include "qub/Error.hpp"

#include <functional>
#include <vector>

namespace qub::events {

template <typename T> class Emitter {
  public:
    using Listener = std::function<void(const T&)>;

    // Listeners are never taken out: the list only grows.
    std::vector<Listener> listeners;

    // Appends without any check: a listener added twice is called twice.
    void listen(Listener listener) { listeners.push_back(std::move(listener)); }

    // Calls every listener in the order added. The length is read afresh at each step, so a listener added
    // during the pass gets this same event; each call runs on a copy of the listener, so a listener that
    // appends (and so moves the list) cannot free the function that is running. An error raised by a
    // listener ends the pass and reaches the caller.
    void emit(const T& event) {
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            const Listener listener = listeners[i];
            if (!listener) throw Error("Listener is null");
            listener(event);
        }
    }
};

} // namespace qub::events
