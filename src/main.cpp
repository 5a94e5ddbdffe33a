// Orvane's program entry. The start-up that opens the window and boots the engine is not built yet.
#include <cstdio>

int main() {
    std::puts("Orvane: the game does not start yet; the engine, its tests and its tools are built.");
    return 0;
}
