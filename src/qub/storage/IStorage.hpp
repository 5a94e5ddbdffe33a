// Persistent key-value storage a platform may offer. No platform supplies one yet and nothing calls it,
// so the operations take and give the simplest useful types.
#pragma once

#include <optional>
#include <string>

namespace qub::storage {

class IStorage {
  public:
    virtual ~IStorage() = default;
    virtual void put(const std::string& key, const std::string& value) = 0;
    [[nodiscard]] virtual std::optional<std::string> get(const std::string& key) const = 0;
    [[nodiscard]] virtual std::string getString(const std::string& key, const std::string& fallback = {}) const = 0;
    [[nodiscard]] virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    [[nodiscard]] virtual double getFloat(const std::string& key, double fallback = 0.0) const = 0;
};

} // namespace qub::storage
