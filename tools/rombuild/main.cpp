// rombuild ASSETS_DIR OUT_DIR: converts the asset tree into the ROM image and writes
// OUT_DIR/RomHex.cpp and OUT_DIR/orvane/RomHex.hpp (the compiled-in text) and OUT_DIR/orvane.rom
// (the uncompressed image, for inspection). A file is rewritten only when its content changes.
#include "qub/rom/tools/RomBuilder.hpp"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

void writeIfChanged(const std::filesystem::path& path, const std::string& content) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in && std::string(std::istreambuf_iterator<char>(in), {}) == content) return;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rombuild ASSETS_DIR OUT_DIR\n";
        return 2;
    }
    try {
        using qub::rom::tools::RomBuilder;
        const qub::rom::tools::RomImage rom = RomBuilder::build(argv[1]);
        const std::filesystem::path out(argv[2]);
        writeIfChanged(out / "orvane" / "RomHex.hpp", RomBuilder::hexHeader());
        writeIfChanged(out / "RomHex.cpp", RomBuilder::hexSource(rom.compressed));
        writeIfChanged(out / "orvane.rom", std::string(rom.image.begin(), rom.image.end()));
        std::cout << "rombuild: " << rom.image.size() << " bytes, " << rom.compressed.size() << " compressed\n";
    } catch (const std::exception& e) {
        std::cerr << "rombuild: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
