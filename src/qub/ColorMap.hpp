// A recolouring table from palette index to palette index; an index without an entry maps to itself.
#pragma once

#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>

namespace qub {

// A ColorMap is a handle on one shared integer map: copies of a ColorMap (and every ColorMap made from the
// same map) see each other's writes. A ColorMap always holds a map; drawing code that may have none holds a
// std::optional<ColorMap> and tests it before calling get.
class ColorMap {
  public:
    using Map = std::unordered_map<int, int>;

    // A new, empty map.
    ColorMap() : _map(std::make_shared<Map>()) {}
    // A new map holding these entries.
    ColorMap(std::initializer_list<std::pair<const int, int>> entries) : _map(std::make_shared<Map>(entries)) {}
    // Shares the given map, no copy; a null map is replaced by a new, empty one.
    explicit ColorMap(std::shared_ptr<Map> map) : _map(map ? std::move(map) : std::make_shared<Map>()) {}

    // On the per-pixel path of every recoloured picture.
    [[nodiscard]] int get(int index) const {
        if (_map->empty()) return index;
        const auto it = _map->find(index);
        return it == _map->end() ? index : it->second;
    }

    // map[index] = value, added or replaced.
    void arrayWrite(int index, int value) { (*_map)[index] = value; }
    void set(int index, int value) { arrayWrite(index, value); }

    // The shared map itself, e.g. to remove entries.
    [[nodiscard]] const std::shared_ptr<Map>& map() const noexcept { return _map; }

    // Two colour maps are the same when they share one map.
    [[nodiscard]] bool operator==(const ColorMap& other) const noexcept { return _map == other._map; }

  private:
    std::shared_ptr<Map> _map;
};

} // namespace qub
