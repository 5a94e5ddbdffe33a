// The main menu: its two rows, selection by keys and by the pointer with one "menu" sound per real change,
// and Enter or any click starting the selected item.
#include "MainMenu.hpp"

#include "Game.hpp"
#include "qub/input/Keyboard.hpp"
#include "qub/input/Mouse.hpp"
#include "support/ShippedRom.hpp"
#include "support/TextRead.hpp"

#include <gtest/gtest.h>

using qubtest::rowText;

namespace {

struct Menu {
    qubtest::ShippedEngine booted = qubtest::bootShipped();
    std::shared_ptr<MainMenu> menu =
        std::static_pointer_cast<MainMenu>(booted.qub->setScene(qub::sceneClass<MainMenu>()));
    const qub::text::Font& font = *booted.qub->rom->fonts.at("russian");

    std::u16string row(int y) const { return rowText(*menu->textmap, font, y); }
    void frame() { booted.qub->update(1.0 / 60); }
};

} // namespace

TEST(MainMenu, ShowsItsItemsWithTheMarker) {
    Menu m;
    EXPECT_EQ(m.row(20), u"          > Новая Игра");
    EXPECT_EQ(m.row(21), u"            Выход");
    m.booted.qub->render();
    // The marker's glyph lands at pixel column 80 of row 160.
    int lit = 0;
    for (int y = 160; y < 168; ++y)
        for (int x = 80; x < 88; ++x) lit += m.booted.qub->frameBuffer->getIndex(x, y) != 1;
    EXPECT_GT(lit, 0);
}

TEST(MainMenu, KeysMoveTheSelectionWithWrapAndOneSoundPerChange) {
    struct Case {
        std::vector<int> keys;
        int item;
        int sounds;
    };
    const std::vector<Case> cases = {
        {{40}, 1, 1}, {{40, 40}, 0, 2}, {{38}, 1, 1}, {{38, 38}, 0, 2}, {{65, 27, 37, 39}, 0, 0},
    };
    for (const auto& c : cases) {
        Menu m;
        for (const int key : c.keys) m.booted.qub->keyboard->keyDown(key);
        // Key-ups and characters are ignored.
        m.booted.qub->keyboard->keyUp(40);
        m.booted.qub->keyboard->keyPress('x');
        EXPECT_EQ(m.menu->currentItem(), c.item);
        EXPECT_EQ(m.booted.count("menu"), c.sounds);
        EXPECT_EQ(m.row(20 + c.item).substr(10, 1), u">");
    }
}

TEST(MainMenu, ThePointerSelectsTheRowUnderIt) {
    struct Case {
        int x, y;
        int item;
        int sounds;
    };
    const std::vector<Case> cases = {
        {128, 164, 0, 0},
        {100, 172, 1, 1},
        {175, 170, 1, 1},
        {200, 172, 0, 0},
        {128, 150, 0, 0},
        // The pixel row both rows touch: the lower item, once, not twice a frame.
        {128, 168, 1, 1},
    };
    for (const auto& c : cases) {
        Menu m;
        m.booted.qub->mouse->moveTo(c.x, c.y);
        for (int i = 0; i < 60; ++i) m.frame();
        EXPECT_EQ(m.menu->currentItem(), c.item) << c.x << ", " << c.y;
        EXPECT_EQ(m.booted.count("menu"), c.sounds) << c.x << ", " << c.y;
    }
}

TEST(MainMenu, EnterOrAnyClickStartsAFreshGameEachTime) {
    Menu m;
    auto& qub = *m.booted.qub;
    qub.mouse->push(qub::input::MouseButton::LEFT, 3, 3);
    const auto first = std::dynamic_pointer_cast<Game>(qub.scene());
    ASSERT_NE(first, nullptr);
    qub.setScene(qub::sceneClass<MainMenu>());
    EXPECT_EQ(qub.scene(), m.menu);
    qub.keyboard->keyDown(13);
    const auto second = std::dynamic_pointer_cast<Game>(qub.scene());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}
