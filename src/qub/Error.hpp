// The one error type of the engine and the game: its text is the message shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace qub {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The three failures of every byte reader and writer, one text each.
inline constexpr const char* UNEXPECTED_END = "Unexpected end of data";
inline constexpr const char* OUT_OF_BOUNDS = "Out of bounds";
inline constexpr const char* VALUE_OUT_OF_RANGE = "Value out of range";

} // namespace qub
