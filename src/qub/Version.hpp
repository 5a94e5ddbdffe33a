/*
 * Defines the library version string that QUB exposes as QUB::VERSION.
 */
#pragma once

namespace qub {
inline constexpr const char* VERSION = "0.1.0";
}
