// The mouse buttons an event can name; the platform reports every press as LEFT.
#pragma once

namespace qub::input {

enum class MouseButton { LEFT, RIGHT, MIDDLE };

} // namespace qub::input
