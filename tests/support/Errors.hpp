// Runs a piece of code and hands back the qub::Error it raised, so tests can
// compare messages in one expression or a table of cases.
#pragma once

#include <functional>
#include <string>

#include "qub/Error.hpp"

namespace qubtest {

// The message of the qub::Error `fn` throws, or "" when it returns normally.
// Other exceptions pass through and fail the test.
inline std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const qub::Error& e) {
        return e.what();
    }
    return "";
}

} // namespace qubtest
