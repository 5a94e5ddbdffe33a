// The splash logo: a 30 x 29 one-bit picture, row-major, 1 = logo pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace qub::data {

class SplashData {
  public:
    SplashData() = delete;

    static constexpr int WIDTH = 30;
    static constexpr int HEIGHT = 29;
    static const std::vector<std::uint8_t> DATA;
};

} // namespace qub::data
