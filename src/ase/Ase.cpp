/*
 * Builds, reads and writes an Aseprite document. A built document gets its header first, then a
 * first frame holding a colour profile, and optionally a palette. addLayer and initPalette place
 * their chunks in that first frame, so they need the frame to exist. fromBytes reads the header
 * and one frame per counted frame, then rebuilds the layer list from the first frame's layer
 * chunks. It validates cel references before returning. write refreshes the header's size and
 * frame count from the current frames before emitting anything.
 */
#include "ase/Ase.hpp"

#include "ase/chunks/CelChunk.hpp"
#include "ase/chunks/ColorProfileChunk.hpp"
#include "ase/chunks/LayerChunk.hpp"
#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"

namespace ase {

int Ase::fileSize() const {
    int total = AseHeader::SIZE;
    for (const auto& f : frames) total += f->size();
    return total;
}

void Ase::setWidth(int v) {
    // The setters create a default header on demand, so they work on a document built with no
    // header.
    if (!header) createHeader();
    header->width = v;
}

void Ase::setHeight(int v) {
    if (!header) createHeader();
    header->height = v;
}

std::shared_ptr<Ase> Ase::create(int width, int height, int colorDepth,
                                 const std::optional<std::vector<std::int32_t>>& palette) {
    auto doc = std::make_shared<Ase>();
    doc->createHeader();
    doc->header->colorDepth = colorDepth;
    doc->header->width = width;
    doc->header->height = height;
    doc->createFirstFrame();
    // An 8-bit document with no colours given gets Palette::MZ32. Any other depth gets a palette
    // only when colours are passed.
    if (colorDepth == 8 || palette) doc->initPalette(palette ? palette : std::optional(Palette::MZ32));
    return doc;
}

void Ase::createFirstFrame() {
    // Each frame gets a raw pointer to this document, which is why the document cannot be copied.
    auto frame = std::make_shared<Frame>(std::nullopt, this);
    frame->createHeader();
    frame->addChunk(std::make_shared<chunks::ColorProfileChunk>(true));
    // Replaces any existing frames with the single new one.
    frames = {frame};
}

std::shared_ptr<Frame> Ase::addFrame(bool copyCels, int duration) {
    auto frame = std::make_shared<Frame>(std::nullopt, this);
    frame->setDuration(duration);
    // For each layer index, the last frame's own cel, if any, is given to the new frame. Linked
    // cels are passed as they are, not resolved.
    if (copyCels && !frames.empty()) {
        const auto& last = *frames.back();
        for (int i = 0; i < static_cast<int>(layers.size()); ++i)
            if (auto c = last.cel(i)) frame->cel(i, c);
    }
    frames.push_back(frame);
    return frame;
}

Frame& Ase::firstFrameOrFail() const {
    if (frames.empty()) throw qub::Error("Document has no frame");
    return *frames.front();
}

Ase& Ase::addLayer(std::optional<std::string> name, bool visible, bool editable) {
    auto& first = firstFrameOrFail();
    auto layer = std::make_shared<Layer>();
    layer->setEditable(editable);
    layer->setVisible(visible);
    layer->setName(name ? *name : "Layer " + std::to_string(layers.size() + 1));
    layers.push_back(layer);
    // A layer exists in the file only as a chunk in the first frame. createLayers later rebuilds
    // the list from those chunks in the same order.
    first.addChunk(layer->chunk);
    return *this;
}

void Ase::initPalette(const std::optional<std::vector<std::int32_t>>& colors) {
    auto& first = firstFrameOrFail();
    palette = std::make_shared<Palette>(nullptr, colors);
    first.addChunk(palette->chunk);
}

void Ase::createLayers() {
    if (frames.empty()) return;
    for (const auto& c : frames.front()->chunksOfType(chunks::Chunk::LAYER))
        layers.push_back(std::make_shared<Layer>(std::static_pointer_cast<chunks::LayerChunk>(c)));
}

std::shared_ptr<Cel> Ase::resolveCel(int frameIndex, int layerIndex, int* links) const {
    // A chain of links longer than the frame count has a cycle in it.
    for (std::size_t hops = 0; hops <= frames.size(); ++hops) {
        if (links) *links = static_cast<int>(hops);
        // A link to a frame that does not exist gives null rather than throwing.
        if (frameIndex < 0 || frameIndex >= static_cast<int>(frames.size())) return nullptr;
        auto c = frames[static_cast<std::size_t>(frameIndex)]->cel(layerIndex);
        if (!c || c->chunk->celType != chunks::CelChunk::LINKED) return c;
        frameIndex = c->chunk->linkedFrame;
    }
    throw qub::Error("Linked cels form a cycle");
}

std::shared_ptr<Ase> Ase::fromBytes(std::span<const std::uint8_t> bytes) {
    qub::data::BytesInput in(bytes);
    auto doc = std::make_shared<Ase>();
    doc->header = AseHeader::fromBytes(in.readSpan(AseHeader::SIZE));
    for (int i = 0; i < doc->header->frames; ++i) {
        std::uint32_t size = 0;
        // The frame's 32-bit size is read from the next four bytes, least significant first,
        // without moving the input. The span handed to Frame::fromBytes therefore starts at the
        // size field itself. Any byte past the end counts as zero.
        for (std::size_t b = 0; b < 4; ++b)
            if (in.position() + b < bytes.size())
                size |= static_cast<std::uint32_t>(bytes[in.position() + b]) << (8 * b);
        doc->frames.push_back(Frame::fromBytes(in.readSpan(static_cast<std::int32_t>(size)), doc.get()));
    }
    // Layers must be rebuilt before validate, since validate checks cel layer indices against
    // layers.size().
    doc->createLayers();
    doc->validate();
    return doc;
}

// What later readers (the converters) index by must point at something that exists.
void Ase::validate() const {
    const auto numLayers = static_cast<int>(layers.size());
    const auto numFrames = static_cast<int>(frames.size());
    for (const auto& f : frames) {
        for (const auto& [layerIndex, c] : f->cels) {
            if (layerIndex >= numLayers)
                throw qub::Error("Cel refers to layer " + std::to_string(layerIndex) + ", which does not exist");
            if (c->chunk->celType == chunks::CelChunk::LINKED && c->chunk->linkedFrame >= numFrames)
                throw qub::Error("Linked cel refers to frame " + std::to_string(c->chunk->linkedFrame) +
                                 ", which does not exist");
        }
    }
}

void Ase::write(qub::data::BytesOutput& out) {
    if (!header) createHeader();
    // Computed from the current frames each time, so a size or frame count read from a file is
    // never written back stale.
    header->fileSize = fileSize();
    header->frames = static_cast<int>(frames.size());
    // Layer UUIDs are not kept, so the flag that announces them is not written either.
    header->flags &= ~AseHeader::LAYERS_HAVE_UUID;
    header->write(out);
    for (const auto& f : frames) f->write(out);
}

} // namespace ase
