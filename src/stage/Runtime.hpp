// What the running application offers to code that has no handle on it: the millisecond clock, sound output and
// process exit. The application registers itself here while it lives; code above only sees this interface.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace stage {

class SoundChannel;

class Runtime {
  public:
    virtual ~Runtime() = default;
    // Milliseconds since the application started, wrapping like a 32-bit counter.
    [[nodiscard]] virtual std::int32_t getTimer() = 0;
    // Takes a new channel into the mix from the next frame on.
    virtual void startSound(std::shared_ptr<SoundChannel> channel) = 0;
    // Ends the program with the code (a headless application records it instead).
    virtual void exit(int code) = 0;

    [[nodiscard]] static Runtime*& current() noexcept {
        static Runtime* instance = nullptr;
        return instance;
    }
};

// The platform clock: the running application's, else milliseconds since the first call.
[[nodiscard]] inline std::int32_t getTimer() {
    if (Runtime* r = Runtime::current()) return r->getTimer();
    static const auto start = std::chrono::steady_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

// Ends the process through the application, which closes the audio device and the window system first.
inline void exit(int code) {
    if (Runtime* r = Runtime::current()) {
        r->exit(code);
        return;
    }
    std::exit(code);
}

} // namespace stage
