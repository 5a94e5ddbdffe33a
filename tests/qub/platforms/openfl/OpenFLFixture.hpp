// A headless application with a document object on its stage, and an engine booted on the back end over it.
#pragma once

#include "qub/Config.hpp"
#include "qub/QUB.hpp"
#include "qub/Updateable.hpp"
#include "qub/platforms/openfl/OpenFLPlatform.hpp"
#include "stage/Application.hpp"
#include "stage/HeadlessDriver.hpp"
#include "stage/Sprite.hpp"
#include "support/PlainScene.hpp"
#include "support/TestRom.hpp"

#include <memory>
#include <vector>

namespace openfltest {

// Records every time step it is given.
struct StepLog : qub::Updateable {
    std::vector<double> steps;
    void update(double dt) override { steps.push_back(dt); }
};

struct Headless {
    explicit Headless(int width = 800, int height = 600) {
        auto d = std::make_unique<stage::HeadlessDriver>();
        driver = d.get();
        app = std::make_unique<stage::Application>(std::move(d));
        stage::WindowAttributes a;
        a.width = width;
        a.height = height;
        a.context.background = 0x1A1C2C;
        app->createWindow(a);
        document = std::make_shared<stage::Sprite>();
        app->window()->stage()->addChild(document);
    }
    stage::Stage& stage() const { return *app->window()->stage(); }

    stage::HeadlessDriver* driver;
    std::unique_ptr<stage::Application> app;
    std::shared_ptr<stage::Sprite> document;
};

// The engine on the back end: a 256 × 320 frame with a four-colour palette.
struct Booted : Headless {
    explicit Booted(int width = 800, int height = 600, int frameWidth = 256, int frameHeight = 320)
        : Headless(width, height) {
        platform = std::make_shared<qub::platforms::openfl::OpenFLPlatform>(document, true);
        qub::Config config;
        config.resolution = qub::Resolution::PIXELS(frameWidth, frameHeight);
        config.rom = qubtest::romOfColors({0x000000, 0x1A1C2C, 0xFFFFFF, 0x808080});
        config.mainScene = qub::sceneClass<qubtest::PlainScene>();
        engine = qub::QUB::boot(platform, std::move(config));
    }

    std::shared_ptr<qub::platforms::openfl::OpenFLPlatform> platform;
    std::unique_ptr<qub::QUB> engine;
};

} // namespace openfltest
