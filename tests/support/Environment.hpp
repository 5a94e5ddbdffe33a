// Environment variables changed for one scope and put back as they were, so that the display or the driver one
// test names never reaches the next.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qubtest {

class ScopedEnvironment {
  public:
    using Values = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // Each name gets its value for the scope; nullopt unsets it.
    explicit ScopedEnvironment(const Values& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            _saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            set(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) set(it->first, it->second);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    Values _saved;
};

} // namespace qubtest
