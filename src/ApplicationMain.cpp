// Nothing here is loaded at run time (no asset library, no preloader): the document object is started as soon
// as the window's stage exists, in the order the engine relies on.
#include "ApplicationMain.hpp"

#include "DocumentClass.hpp"
#include "ManifestResources.hpp"
#include "qub/Error.hpp"
#include "qub/QUB.hpp"
#include "stage/Application.hpp"
#include "stage/ErrorBox.hpp"
#include "stage/Event.hpp"
#include "stage/SdlDriver.hpp"
#include "stage/Sprite.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <iostream>

const std::vector<std::pair<std::string, std::string>> ApplicationMain::META = {
    {"build", "17"},    {"company", "Jorin Taskel"},          {"file", "game"},
    {"name", "Orvane"}, {"packageName", "dev.taskel.orvane"}, {"version", "1.0.0"},
};

stage::WindowAttributes ApplicationMain::windowAttributes() {
    stage::WindowAttributes a;
    a.allowHighDPI = false;
    a.alwaysOnTop = false;
    a.borderless = false;
    a.frameRate = 60;
    a.fullscreen = false;
    a.height = 600;
    a.hidden = false;
    a.maximized = false;
    a.minimized = false;
    a.parameters = {};
    a.resizable = true;
    a.title = "Orvane";
    a.width = 800;
    a.x = std::nullopt;
    a.y = std::nullopt;
    a.context.antialiasing = 0;
    a.context.background = 0x1A1C2C;
    a.context.colorDepth = 32;
    a.context.depth = true;
    a.context.hardware = true;
    a.context.stencil = true;
    a.context.type = std::nullopt;
    a.context.vsync = false;
    return a;
}

int ApplicationMain::main(Host host) { return create(nullptr, std::move(host)); }

int ApplicationMain::create(const nlohmann::json* config, Host host) {
    Running running = build(config, std::move(host));
    return running.application->exec();
}

namespace {

// A settings value in the text form the window options take; nothing for a value no field can take.
std::optional<std::string> asText(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer()) return value.dump();
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

} // namespace

void ApplicationMain::applyOverrides(stage::WindowAttributes& attributes, const nlohmann::json& config,
                                     std::ostream& warnings) {
    if (!config.is_object()) return;
    for (const auto& [name, value] : config.items()) {
        // The context record's fields are set one by one, so those it does not name keep their values.
        if (name == "context" && value.is_object()) {
            applyOverrides(attributes, value, warnings);
            continue;
        }
        // A field no attribute has is not ours to judge (the asset root, for one): it passes unremarked.
        if (!stage::WindowAttributes::hasField(name)) continue;
        using R = stage::WindowAttributes::FieldResult;
        R result = R::INVALID;
        if (value.is_null()) {
            result = attributes.clearField(name);
        } else if (const auto text = asText(value)) {
            result = attributes.setField(name, *text);
        }
        if (result != R::SET) warnings << "Ignoring setting \"" << name << "\": invalid value\n";
    }
}

ApplicationMain::Running ApplicationMain::build(const nlohmann::json* config, Host host) {
    std::ostream& warnings = host.warnings != nullptr ? *host.warnings : std::cerr;
    Running running;
    running.application = std::make_unique<stage::Application>(
        host.driver ? std::move(host.driver) : std::unique_ptr<stage::Driver>(std::make_unique<stage::SdlDriver>()));
    stage::Application& app = *running.application;
    ManifestResources::init(config);
    for (const auto& [key, value] : META) app.meta[key] = value;
    stage::WindowAttributes attributes = windowAttributes();
    if (config != nullptr) applyOverrides(attributes, *config, warnings);
    attributes.parseArguments(host.arguments, warnings);
    app.createWindow(attributes);
    running.document = start(app, host.romText ? std::optional<std::string_view>(*host.romText) : std::nullopt);
    return running;
}

std::shared_ptr<DocumentClass> ApplicationMain::start(stage::Application& application,
                                                      std::optional<std::string_view> romText) {
    if (application.window() == nullptr) throw qub::Error("The application has no window");
    const std::shared_ptr<stage::Stage> stage = application.window()->stage();
    auto container = std::dynamic_pointer_cast<stage::DisplayObjectContainer>(stage->getChildAt(0));
    if (!container) {
        container = std::make_shared<stage::Sprite>();
        stage->addChild(container);
    }
    DocumentClass::Created created = DocumentClass::create(container, romText);
    application.keep(std::shared_ptr<qub::QUB>(std::move(created.engine)));
    stage->dispatchEvent(stage::Event{stage::Event::RESIZE});
    if (stage->fullscreen()) stage->dispatchEvent(stage::Event{stage::Event::FULL_SCREEN});
    return created.document;
}

void ApplicationMain::defaultReport(std::string_view text) { stage::showErrorBox(text); }

int ApplicationMain::entry(const std::function<int()>& body, const std::function<void(std::string_view)>& report) {
    std::string text;
    try {
        return body();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "Unknown error";
    }
    // Reported once the body's scope is gone: its window is closed before the box opens.
    report(text);
    return -1;
}
