// The program's start on the headless driver: settings, overrides and window options, the document object and
// the engine it boots, the exit codes, the console over the splash with its timing shifted exactly, and what the
// built program exports.
#include "ApplicationMain.hpp"

#include "DocumentClass.hpp"
#include "MainMenu.hpp"
#include "ManifestResources.hpp"
#include "qub/QUB.hpp"
#include "qub/Scene.hpp"
#include "qub/extra/Splash.hpp"
#include "qub/features/devtools/console/ConsoleFeature.hpp"
#include "qub/features/devtools/console/ConsoleScene.hpp"
#include "qub/features/fonts/KernalFont.hpp"
#include "qub/platforms/openfl/OpenFLPlatform.hpp"
#include "qub/rom/Rom.hpp"
#include "stage/Bitmap.hpp"
#include "stage/HeadlessDriver.hpp"
#include "stage/Sprite.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A headless window whose user acts after given frames have been presented.
class ScriptedDriver : public stage::HeadlessDriver {
  public:
    // This hook is called after each presented frame with the driver's present count; leaving it
    // empty means the user never acts.
    std::function<void(ScriptedDriver&, int frame)> afterFrame;
    void present(const stage::Stage& stage) override {
        // The base class handles the frame first, so anything the user does follows that frame's
        // presentation.
        HeadlessDriver::present(stage);
        if (afterFrame) afterFrame(*this, presentCount());
    }
    // Sends the key with code 192 and character 96, the ASCII backquote, then releases it.
    void pressBackquote() {
        keyDown(192, 96);
        keyUp(192);
    }
    void typeLine(const std::string& text) {
        for (const char c : text) {
            // A lower-case letter becomes its upper-case key code by subtracting 32 in ASCII, so
            // 'q' (113) is sent as key 81 with character 'q'. Other characters use their own code
            // for both.
            keyDown(c >= 'a' && c <= 'z' ? c - 32 : c, c);
            keyUp(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
        // Enter, key 13 with no character, ends the line.
        keyDown(13, 0);
        keyUp(13);
    }
};

// Holds what a headless start produced: the running program, the scripted driver and every warning
// the start wrote.
struct Started {
    ApplicationMain::Running running;
    ScriptedDriver* driver;
    std::string warnings;

    // This dereferences without a check, so it is only usable once the document has booted its
    // engine.
    [[nodiscard]] qub::QUB& engine() const { return *running.document->engine(); }
    [[nodiscard]] const stage::WindowAttributes& attributes() const {
        return running.application->window()->attributes();
    }
};

// A null config means no settings beyond the compiled-in ones. romText, when given, is passed to
// the host in place of the shipped ROM text.
Started startHeadless(const nlohmann::json* config = nullptr, std::vector<std::string> arguments = {},
                      std::optional<std::string> romText = std::nullopt) {
    // The host only points at this stream, so its text is copied out at the end, before the stream
    // goes out of scope.
    std::ostringstream warnings;
    ApplicationMain::Host host;
    auto driver = std::make_unique<ScriptedDriver>();
    // The pointer is read before the unique_ptr is moved into the host, since the move leaves the
    // unique_ptr empty.
    ScriptedDriver* raw = driver.get();
    host.driver = std::move(driver);
    host.arguments = std::move(arguments);
    host.warnings = &warnings;
    host.romText = std::move(romText);
    // warnings starts empty and is filled only after build returns, so it holds everything build
    // wrote.
    Started s{ApplicationMain::build(config, std::move(host)), raw, ""};
    s.warnings = warnings.str();
    return s;
}

TEST(ApplicationMainTest, StartsOneWindowWithTheCompiledInSettings) {
    const Started s = startHeadless();
    const stage::Application& app = *s.running.application;
    EXPECT_EQ(app.meta, (std::map<std::string, std::string>{{"build", "17"},
                                                            {"company", "Jorin Taskel"},
                                                            {"file", "game"},
                                                            {"name", "Orvane"},
                                                            {"packageName", "dev.taskel.orvane"},
                                                            {"version", "1.0.0"}}));
    const auto& a = s.attributes();
    EXPECT_EQ(a.width, 800);
    EXPECT_EQ(a.height, 600);
    EXPECT_TRUE(a.resizable);
    EXPECT_EQ(a.title, "Orvane");
    EXPECT_EQ(a.frameRate, 60);
    EXPECT_FALSE(a.fullscreen || a.borderless || a.hidden || a.maximized || a.minimized || a.alwaysOnTop);
    EXPECT_FALSE(a.x || a.y);
    // The background comes from the compiled-in settings, and the stage colour below must match
    // it.
    EXPECT_EQ(a.context.background, 0x1A1C2Cu);
    EXPECT_FALSE(a.context.vsync);
    EXPECT_EQ(ManifestResources::rootPath, "./");
    EXPECT_EQ(s.warnings, "");

    const stage::Stage& stage = *app.window()->stage();
    EXPECT_EQ(stage.color(), 0x1A1C2Cu);
    EXPECT_DOUBLE_EQ(stage.frameRate(), 60);
    // The stage had no container: a new one holds the document object.
    ASSERT_EQ(stage.numChildren(), 1);
    const auto container = std::dynamic_pointer_cast<stage::Sprite>(stage.getChildAt(0));
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->numChildren(), 1);
    EXPECT_EQ(container->getChildAt(0), s.running.document);

    // The engine is booted on the back end in the document object, the splash first.
    qub::QUB& engine = s.engine();
    auto platform = std::dynamic_pointer_cast<qub::platforms::openfl::OpenFLPlatform>(engine.platform);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->container, s.running.document);
    EXPECT_EQ(engine.width(), 256);
    EXPECT_EQ(engine.height(), 320);
    EXPECT_EQ(engine.scene()->className(), qub::extra::Splash::CLASS_NAME);
    EXPECT_NE(engine.feature<qub::features::fonts::KernalFont>(), nullptr);
    EXPECT_NE(engine.feature<qub::features::devtools::console::ConsoleFeature>(), nullptr);
    EXPECT_EQ(engine.rom->palette.size(), 17);
    // The start's resize fitted the picture to the window: 1.875 times, centred.
    ASSERT_NE(platform->bitmap, nullptr);
    // The two fit ratios are 800/256 = 3.125 and 600/320 = 1.875. The smaller one, 1.875, makes
    // the picture 480 × 600, leaving (800 − 480) / 2 = 160 on the left.
    EXPECT_DOUBLE_EQ(platform->bitmap->x, 160);
    EXPECT_DOUBLE_EQ(platform->bitmap->width(), 480);
    EXPECT_DOUBLE_EQ(platform->bitmap->height(), 600);
}

TEST(ApplicationMainTest, SettingsOverrideTheAttributesAndTheCommandLineWins) {
    struct Case {
        const char* what;
        nlohmann::json config;
        std::vector<std::string> arguments;
        int width;
        bool vsync;
        std::string title;
        std::string rootPath;
        std::string warnings;
    };
    // nlohmann::json keeps object keys sorted, so settings warnings come in key order (height,
    // title, vsync, width). They are followed by the option warnings in argument order. A null x
    // raises no warning while a null title does, since x is optional and the title is not.
    // "--verbose" is not a window option and passes silently.
    const std::vector<Case> cases = {
        {"fields of the window and its context; one that no attribute has is ignored",
         {{"width", 1024}, {"vsync", true}, {"rootPath", "/some/folder"}, {"colour", "red"}},
         {},
         1024,
         true,
         "Orvane",
         "/some/folder",
         ""},
        {"a null root path", {{"rootPath", nullptr}}, {}, 800, false, "Orvane", "./", ""},
        {"the context as a record", {{"context", {{"vsync", true}}}}, {}, 800, true, "Orvane", "./", ""},
        {"the command line wins",
         {{"width", 1024}, {"title", "From settings"}},
         {"--window-width=640", "--window-title=Орвейн = 2 %s", "--verbose"},
         640,
         false,
         "Орвейн = 2 %s",
         "./",
         ""},
        {"malformed settings and options: one line each, ignored",
         {{"width", "wide"}, {"height", 600.5}, {"vsync", {1, 2}}, {"x", nullptr}, {"title", nullptr}},
         {"--window-width=12px", "--window-colour=red", "--window-vsync"},
         800,
         false,
         "Orvane",
         "./",
         "Ignoring setting \"height\": invalid value\n"
         "Ignoring setting \"title\": invalid value\n"
         "Ignoring setting \"vsync\": invalid value\n"
         "Ignoring setting \"width\": invalid value\n"
         "Ignoring window option \"--window-width=12px\": invalid value\n"
         "Ignoring window option \"--window-colour=red\": unknown option\n"
         "Ignoring window option \"--window-vsync\": expected --window-NAME=VALUE\n"},
    };
    for (const Case& c : cases) {
        const Started s = startHeadless(&c.config, c.arguments);
        EXPECT_EQ(s.attributes().width, c.width) << c.what;
        EXPECT_EQ(s.attributes().height, 600) << c.what;
        EXPECT_EQ(s.attributes().context.vsync, c.vsync) << c.what;
        EXPECT_EQ(s.attributes().title, c.title) << c.what;
        // rootPath is shared static state. The case after "/some/folder" expects "./" again, so
        // each start must set it anew.
        EXPECT_EQ(ManifestResources::rootPath, c.rootPath) << c.what;
        EXPECT_EQ(s.warnings, c.warnings) << c.what;
        // The stage's width follows the attribute width, including a width given on the command
        // line.
        EXPECT_EQ(s.running.application->window()->stage()->stageWidth(), c.width) << c.what;
    }
}

TEST(ApplicationMainTest, TheDocumentJoinsAContainerAlreadyOnTheStage) {
    for (const bool firstIsContainer : {true, false}) {
        stage::Application app(std::make_unique<stage::HeadlessDriver>());
        stage::WindowAttributes attributes = ApplicationMain::windowAttributes();
        attributes.fullscreen = true;
        app.createWindow(attributes);
        stage::Stage& stage = *app.window()->stage();
        std::shared_ptr<stage::DisplayObject> first;
        if (firstIsContainer) {
            first = std::make_shared<stage::Sprite>();
        } else {
            // A Bitmap is not a container, so the document cannot join it.
            first = std::make_shared<stage::Bitmap>(nullptr);
        }
        stage.addChild(first);
        std::vector<std::string> events;
        for (const char* type : {stage::Event::RESIZE, stage::Event::FULL_SCREEN})
            stage.addEventListener(type, [&events, type](const stage::Event&) { events.emplace_back(type); });

        const auto document = ApplicationMain::start(app);
        // With a non-container first child, the start adds a new container at index 1 and puts the
        // document in it.
        EXPECT_EQ(stage.numChildren(), firstIsContainer ? 1 : 2);
        const auto* expected = firstIsContainer ? first.get() : stage.getChildAt(1).get();
        EXPECT_EQ(static_cast<const stage::DisplayObject*>(document->parent()), expected);
        // The fullscreen window's start raises a resize and then a full-screen event, in that
        // order.
        EXPECT_EQ(events, (std::vector<std::string>{"resize", "fullScreen"}));
        ASSERT_NE(document->engine(), nullptr);
    }
}

TEST(ApplicationMainTest, ExitCodes) {
    const auto runToExit = [](std::function<void(ScriptedDriver&, int)> user, std::optional<std::string> romText,
                              std::string* reported) {
        // entry runs the function and hands any escaping error's text to the callback, returning
        // -1 in that case.
        return ApplicationMain::entry(
            [&] {
                ApplicationMain::Host host;
                auto driver = std::make_unique<ScriptedDriver>();
                driver->afterFrame = std::move(user);
                host.driver = std::move(driver);
                host.romText = std::move(romText);
                return ApplicationMain::main(std::move(host));
            },
            [&](std::string_view text) { *reported = std::string(text); });
    };
    std::string reported;
    // Closing the window after the main menu came up.
    EXPECT_EQ(runToExit(
                  [](ScriptedDriver& d, int frame) {
                      // Frame 90 falls after the hand-over to the main menu, which happens between
                      // frames 60 and 63.
                      if (frame == 90) d.requestClose();
                  },
                  std::nullopt, &reported),
              0);
    EXPECT_EQ(reported, "");

    // A corrupt ROM text escapes the start: the box gets its text, the status is -1 (255).
    EXPECT_EQ(runToExit(nullptr, "789c0000", &reported), -1);
    EXPECT_NE(reported.find("Invalid zlib stream"), std::string::npos) << reported;
    // Three characters fail the even-length check before any digit is examined.
    EXPECT_EQ(runToExit(nullptr, "78x", &reported), -1);
    EXPECT_EQ(reported, "Invalid ROM text: odd number of hexadecimal digits (3)");

    // An error inside a frame escapes the loop the same way.
    EXPECT_EQ(runToExit(
                  [](ScriptedDriver&, int frame) {
                      if (frame == 3) throw qub::Error("ROM has no sprite \"meteor\"");
                  },
                  std::nullopt, &reported),
              -1);
    EXPECT_EQ(reported, "ROM has no sprite \"meteor\"");
    // A thrown value that is not an error object is reported as "Unknown error".
    EXPECT_EQ(ApplicationMain::entry([]() -> int { throw 42; }, [&](std::string_view t) { reported = t; }), -1);
    EXPECT_EQ(reported, "Unknown error");
}

TEST(ApplicationMainTest, QuitInTheConsoleEndsTheProgramWithZero) {
    // The threadsafe style re-runs the test binary for the child, so the child starts from a fresh
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ApplicationMain::Host host;
            auto driver = std::make_unique<ScriptedDriver>();
            driver->afterFrame = [](ScriptedDriver& d, int frame) {
                // Frame 80 follows the hand-over to the main menu. The backquote opens the
                // console, where "quit" is typed.
                if (frame != 80) return;
                d.pressBackquote();
                d.typeLine("quit");
            };
            host.driver = std::move(driver);
            std::exit(ApplicationMain::main(std::move(host)) + 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ApplicationMainTest, TheConsoleOverTheSplashShiftsTheHandOverByExactlyTheFramesItWasOpen) {
    // The frame on which the main menu becomes current, with the console open from frame 10 for `open` frames.
    // 30 frames are a whole number of the clock's 16/17 ms pattern, so the splash sees the same time steps.
    const auto menuFrame = [](int open) {
        Started s = startHeadless();
        for (int frame = 1; frame <= 200; ++frame) {
            // The first press, at frame 10, opens the console; the second, at frame 10 + open,
            // closes it.
            if (open > 0 && (frame == 10 || frame == 10 + open)) s.driver->pressBackquote();
            // Halfway through the open stretch, the console scene must be the current scene.
            if (open > 0 && frame == 10 + open / 2) {
                EXPECT_EQ(s.engine().scene()->className(), "qub.features.devtools.console.ConsoleScene");
            }
            s.running.application->stepFrames(1);
            // Returns the first frame on which the main menu is current, or −1 if that never
            // happens within 200 frames.
            if (s.engine().scene()->className() == MainMenu::CLASS_NAME) return frame;
        }
        return -1;
    };
    const int straight = menuFrame(0);
    EXPECT_GE(straight, 60);
    EXPECT_LE(straight, 63);
    // Keeping the console open for 30 frames must delay the hand-over by exactly 30 frames.
    EXPECT_EQ(menuFrame(30), straight + 30);
}

// A symbol of an ELF file's dynamic symbol table, with the 32-bit value its bytes in the file hold.
struct DynamicSymbol {
    unsigned char info;
    std::uint16_t section;
    std::uint64_t size;
    // The value is absent when the symbol's section has no file bytes, its index is beyond the
    // section table, or the 4 bytes cannot be read.
    std::optional<std::uint32_t> value;
};

// The 64-bit ELF file's dynamic symbols by name; empty when the file has no such table or is cut short.
std::map<std::string, DynamicSymbol> dynamicSymbols(const std::string& path) {
    // Opening at the end makes tellg the file size. A failed open gives an empty buffer, on which
    // every read below fails.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<char> file(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(file.data(), static_cast<std::streamsize>(file.size()));
    // The bound is written as a subtraction, so a huge offset cannot wrap around when sizeof(T) is
    // added.
    const auto read = [&file]<typename T>(T& out, std::uint64_t offset) {
        if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
        std::memcpy(&out, file.data() + offset, sizeof(T));
        return true;
    };
    std::map<std::string, DynamicSymbol> symbols;
    Elf64_Ehdr header{};
    // Anything that is not a 64-bit ELF file gives an empty map.
    if (!read(header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        return symbols;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // An unreadable section header makes the whole result empty rather than partial.
        if (!read(sections[i], header.e_shoff + i * sizeof(Elf64_Shdr))) return {};
    }
    for (const Elf64_Shdr& table : sections) {
        // Only dynamic symbol tables are read; sh_link names their string table, and a link out of
        // range skips the table.
        if (table.sh_type != SHT_DYNSYM || table.sh_link >= sections.size()) continue;
        const Elf64_Shdr& names = sections[table.sh_link];
        // Only whole entries are read, so a partial entry at the end of the table is ignored.
        for (std::uint64_t at = 0; at + sizeof(Elf64_Sym) <= table.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym sym{};
            if (!read(sym, table.sh_offset + at) || sym.st_name >= names.sh_size) return {};
            const char* start = file.data() + names.sh_offset + sym.st_name;
            // The name's length is bounded by the bytes left in the string table, so a name with
            // no terminator stops at the table's end.
            const std::string name(start, strnlen(start, names.sh_size - sym.st_name));
            // When two entries share a name, the later one overwrites the earlier.
            DynamicSymbol& d = symbols[name];
            d = {sym.st_info, sym.st_shndx, sym.st_size, std::nullopt};
            if (sym.st_shndx < sections.size() && sections[sym.st_shndx].sh_type != SHT_NOBITS) {
                const Elf64_Shdr& holder = sections[sym.st_shndx];
                std::uint32_t value = 0;
                // The file offset is the section's offset plus the symbol's distance from the
                // section's address. For example, a section at address 0x4000 and offset 0x3000
                // puts a symbol at 0x4010 at offset 0x3010.
                if (read(value, holder.sh_offset + (sym.st_value - holder.sh_addr))) d.value = value;
            }
        }
    }
    return symbols;
}

// Hybrid-graphics drivers look these up in the running program as a loader would, through its dynamic symbol
// table: each must be there, defined, a global 32-bit object that holds 1.
TEST(ApplicationMainTest, TheProgramExportsItsRequestForTheFastGraphicsProcessor) {
    // The built program itself is read here, not the test binary.
    const auto symbols = dynamicSymbols(QUB_PROGRAM);
    ASSERT_FALSE(symbols.empty()) << QUB_PROGRAM << " has no dynamic symbol table";
    for (const char* name : {"NvOptimusEnablement", "AmdPowerXpressRequestHighPerformance"}) {
        const auto it = symbols.find(name);
        ASSERT_NE(it, symbols.end()) << name;
        const DynamicSymbol& s = it->second;
        // A defined symbol has a real section index, not SHN_UNDEF.
        EXPECT_NE(s.section, SHN_UNDEF) << name;
        EXPECT_EQ(ELF64_ST_BIND(s.info), STB_GLOBAL) << name;
        EXPECT_EQ(ELF64_ST_TYPE(s.info), STT_OBJECT) << name;
        EXPECT_EQ(s.size, 4u) << name;
        // The 4 bytes at the symbol's place in the file must hold 1.
        EXPECT_EQ(s.value, std::optional<std::uint32_t>(1)) << name;
    }
}

} // namespace
