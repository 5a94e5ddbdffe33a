// Classes as values: a scene or feature class is its full dotted name and a factory. Caches and feature
// maps are keyed by the exact name, never by a base class's.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qub {

class QUB;
class Scene;
namespace features {
class Feature;
}

struct SceneClass {
    std::string name;
    // Creates the scene with the engine object as its only argument.
    std::function<std::shared_ptr<Scene>(QUB&)> factory;

    // A class value without a name or a factory stands for "no class".
    [[nodiscard]] bool isNull() const { return name.empty() || !factory; }
};

struct FeatureClass {
    std::string name;
    std::function<std::shared_ptr<features::Feature>()> factory;

    [[nodiscard]] bool isNull() const { return name.empty() || !factory; }
};

// The class value of a scene class T (constructible from QUB&, declaring CLASS_NAME).
template <class T> [[nodiscard]] SceneClass sceneClass() {
    return SceneClass{std::string(T::CLASS_NAME),
                      [](QUB& qub) -> std::shared_ptr<Scene> { return std::make_shared<T>(qub); }};
}

// The class value of a feature class T (default-constructible, declaring CLASS_NAME).
template <class T> [[nodiscard]] FeatureClass featureClass() {
    return FeatureClass{std::string(T::CLASS_NAME),
                        []() -> std::shared_ptr<features::Feature> { return std::make_shared<T>(); }};
}

} // namespace qub
