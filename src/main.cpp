// Orvane's program entry: the command line's window options, the start-up, and the exit code (0 when the window
// is closed or the game quits, -1 after an error, which is shown in the "Error" box).
#include "ApplicationMain.hpp"

#include <cstdint>
#include <string>
#include <vector>

// Ask hybrid-graphics drivers to run the program on the high-performance graphics processor.
extern "C" {
[[gnu::visibility("default"), gnu::used]] std::uint32_t NvOptimusEnablement = 1;
[[gnu::visibility("default"), gnu::used]] std::uint32_t AmdPowerXpressRequestHighPerformance = 1;
}

int main(int argc, char** argv) {
    return ApplicationMain::entry([&] {
        ApplicationMain::Host host;
        for (int i = 1; i < argc; ++i) host.arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
        return ApplicationMain::main(std::move(host));
    });
}
