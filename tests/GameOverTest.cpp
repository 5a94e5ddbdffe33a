// The game-over screen: four centred lines, and any key down (never a click) back to the cached menu.
#include "GameOver.hpp"

#include "MainMenu.hpp"
#include "qub/input/Keyboard.hpp"
#include "qub/input/Mouse.hpp"
#include "support/ShippedRom.hpp"
#include "support/TextRead.hpp"

#include <gtest/gtest.h>

// The scene is set directly on a freshly booted engine and its whole text layer is read back
// through the font as one string, so each line's place is checked by the count of blank rows
// before it and the spaces that lead it.
TEST(GameOver, ShowsFourCentredLines) {
    auto booted = qubtest::bootShipped();
    const auto over = std::static_pointer_cast<GameOver>(booted.qub->setScene(qub::sceneClass<GameOver>()));
    const auto& font = *booted.qub->rom->fonts.at("russian");
    EXPECT_EQ(qubtest::allText(*over->text, font), u"\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"
                                                   u"          Игре конец!\n\n"
                                                   u"      Планета уничтожена.\n\n"
                                                   u"          Это провал.\n\n\n\n\n\n\n\n\n\n\n"
                                                   u"     Нажмите любую клавишу");
}

TEST(GameOver, AnyKeyDownReturnsToTheCachedMenu) {
    struct Case {
        const char* what;
        std::function<void(qub::QUB&)> input;
        bool back;
    };
    // Each case boots its own engine, so no input leaks into the next case.
    const std::vector<Case> cases = {
        {"a letter", [](qub::QUB& q) { q.keyboard->keyDown(65); }, true},
        {"the backquote", [](qub::QUB& q) { q.keyboard->keyDown(192); }, true},
        {"Escape", [](qub::QUB& q) { q.keyboard->keyDown(27); }, true},
        {"a key up", [](qub::QUB& q) { q.keyboard->keyUp(65); }, false},
        {"a character", [](qub::QUB& q) { q.keyboard->keyPress('a'); }, false},
        {"a click", [](qub::QUB& q) { q.mouse->push(qub::input::MouseButton::LEFT, 10, 10); }, false},
    };
    for (const auto& c : cases) {
        auto booted = qubtest::bootShipped();
        auto& qub = *booted.qub;
        // The menu is set first so that a return can be compared by pointer with this same
        // instance, which is what shows that the cached menu, not a new one, comes back.
        const auto menu = qub.setScene(qub::sceneClass<MainMenu>());
        const auto over = qub.setScene(qub::sceneClass<GameOver>());
        c.input(qub);
        // A case that expects no return must leave the game-over scene current, and the case label
        // is streamed so a failure names its input.
        EXPECT_EQ(qub.scene(), c.back ? menu : over) << c.what;
    }
}
