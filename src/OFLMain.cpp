/*
 * Creates the back end on this display object and builds the configuration from the given or
 * compiled-in ROM. It then boots the engine and keeps only a raw pointer to it.
 */
#include "OFLMain.hpp"

#include "GameConfig.hpp"
#include "qub/QUB.hpp"
#include "qub/platforms/openfl/OpenFLPlatform.hpp"

std::unique_ptr<qub::QUB> OFLMain::boot(std::optional<std::string_view> romText) {
    auto platform = std::make_shared<qub::platforms::openfl::OpenFLPlatform>(
        std::static_pointer_cast<stage::DisplayObjectContainer>(shared_from_this()), true);
    qub::Config config = romText ? gameConfig(*romText) : gameConfig();
    auto engine = qub::QUB::boot(platform, std::move(config));
    // Stored before the unique_ptr is handed to the caller, who owns it from then on.
    _engine = engine.get();
    return engine;
}
