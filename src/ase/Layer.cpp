/*
 * Makes a layer view over a given chunk, or a fresh one.
 */
#include "ase/Layer.hpp"

namespace ase {

Layer::Layer(std::shared_ptr<chunks::LayerChunk> c)
    : chunk(c ? std::move(c) : std::make_shared<chunks::LayerChunk>(true)) {}

} // namespace ase
