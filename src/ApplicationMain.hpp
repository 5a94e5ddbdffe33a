// The program's start: the compiled-in application settings, the application with its one window, and the
// document object that boots the engine once the window's stage exists. Also the entry's error handling.
#pragma once

#include "stage/Application.hpp"
#include "stage/Driver.hpp"
#include "stage/WindowAttributes.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DocumentClass;

class ApplicationMain {
  public:
    // What the start runs on. Defaults are the program's own: the SDL window, warnings on stderr, the
    // compiled-in ROM.
    struct Host {
        std::unique_ptr<stage::Driver> driver;
        // The command line after the program's name; its "--window-NAME=VALUE" options override the settings.
        std::vector<std::string> arguments;
        std::ostream* warnings = nullptr;
        std::optional<std::string> romText;
    };

    // A started application and its document object; the engine lives as long as the application.
    struct Running {
        std::unique_ptr<stage::Application> application;
        std::shared_ptr<DocumentClass> document;
    };

    // The metadata, in the order it is set.
    static const std::vector<std::pair<std::string, std::string>> META;

    // The window attributes with the context's, as compiled in.
    [[nodiscard]] static stage::WindowAttributes windowAttributes();

    // The program's own start: no settings record. Returns the exit code.
    static int main(Host host);

    // Builds the application and runs its loop; returns the exit code: 0 when the window is closed, else the
    // code given to the application's exit. config: a record whose fields override window and context
    // attributes of the same name ("rootPath" names the assets' folder; other fields are ignored); null for
    // none. The command line's window options win over it.
    static int create(const nlohmann::json* config, Host host);

    // create without the loop, for tests and tools that step frames themselves.
    [[nodiscard]] static Running build(const nlohmann::json* config, Host host);

    // Puts the document object on the application's stage, keeps its engine for the application's lifetime
    // and lets the back end fit the picture to the window.
    static std::shared_ptr<DocumentClass> start(stage::Application& application,
                                                std::optional<std::string_view> romText = std::nullopt);

    // Runs the program's body; an error that escapes it is reported (by default in the "Error" box, and on
    // stderr) and gives the exit code -1.
    static int entry(const std::function<int()>& body,
                     const std::function<void(std::string_view)>& report = defaultReport);

  private:
    static void defaultReport(std::string_view text);
    static void applyOverrides(stage::WindowAttributes& attributes, const nlohmann::json& config,
                               std::ostream& warnings);
};
