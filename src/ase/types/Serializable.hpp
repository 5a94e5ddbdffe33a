// Everything that goes into an Aseprite file writes itself through this one interface.
#pragma once

#include "qub/data/BytesOutput.hpp"

#include <cstdint>
#include <vector>

namespace ase::types {

// Runs `write` on out (or on a new output when out is null) and returns everything that output
// holds then. The output stays open for the caller. Shared by every `toBytes(out)` of the format.
template <class Write> std::vector<std::uint8_t> serialize(qub::data::BytesOutput* out, Write&& write) {
    if (out == nullptr) {
        qub::data::BytesOutput own;
        write(own);
        return own.take();
    }
    write(*out);
    return out->bytes();
}

class Serializable {
  public:
    virtual ~Serializable() = default;

    // Appends this object's bytes to out (or to a new output when out is null) and returns
    // everything that output holds now. The output stays open for the caller.
    std::vector<std::uint8_t> toBytes(qub::data::BytesOutput* out = nullptr) {
        return serialize(out, [this](qub::data::BytesOutput& o) { write(o); });
    }

    // The appending itself; writers that chain many objects into one output call this, so that
    // no intermediate copy of the output is made.
    virtual void write(qub::data::BytesOutput& out) = 0;
};

} // namespace ase::types
