/*
 * Runs the menu scene. Key downs with code 38 or 40 step the selection and redraw it, and code 13
 * acts on it. A mouse press acts on whatever the pointer last selected in update. set_currentItem
 * is the one place that plays the "menu" sound, so every path that changes the selection sounds
 * once, and only when the value differs. updateItems redraws both rows from _currentItem. go
 * starts the Game scene for item 0 or powers off for item 1.
 */
#include "MainMenu.hpp"

#include "Game.hpp"
#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/QUB.hpp"
#include "qub/audio/IAudioMixer.hpp"
#include "qub/collisions/Collider.hpp"
#include "qub/input/Key.hpp"
#include "qub/input/Mouse.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/text/Textmap.hpp"
#include "qub/types/Shape.hpp"

#include <algorithm>

using qub::input::KeyboardEvent;
using qub::input::MouseEvent;

MainMenu::MainMenu(qub::QUB& qub) : qub::Scene(qub), items{u"Новая Игра", u"Выход"} {
    keyboardEvent = [this](const KeyboardEvent& event) {
        if (event.tag != KeyboardEvent::Tag::KEY_DOWN) return;
        int next;
        switch (event.code) {
        case 13:
            go();
            return;
        case 38:
            next = _currentItem - 1;
            break;
        case 40:
            next = _currentItem + 1;
            break;
        default:
            return;
        }
        // Only the two named codes reach this line; all other keys returned above without touching
        // the selection.
        set_currentItem(qub::wrap(next, 2));
        updateItems();
    };
    mouseEvent = [this](const MouseEvent& event) {
        if (event.tag == MouseEvent::Tag::DOWN) go();
    };
}

void MainMenu::init() {
    // Checked up front so that the at() in set_currentItem cannot throw later during input or
    // update.
    if (!qub->rom->audioBuffers.count("menu")) throw qub::Error("ROM has no sound \"menu\"");
    const auto found = qub->rom->fonts.find("russian");
    // Null is passed when the ROM has no "russian" font.
    textmap = qub->createTextmap(found == qub->rom->fonts.end() ? nullptr : found->second);
    add(textmap);
    updateItems();
}

int MainMenu::set_currentItem(int value) {
    if (value == _currentItem) return _currentItem;
    _currentItem = value;
    audioMixer->play(qub->rom->audioBuffers.at("menu"));
    return _currentItem;
}

void MainMenu::updateItems() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int row = MENU_TOP + static_cast<int>(i);
        // Every row is rewritten, so the previous "> " marker is replaced by two spaces on the row
        // that lost the selection.
        textmap->textAt(MENU_LEFT, row, (static_cast<int>(i) == _currentItem ? u"> " : u"  ") + items[i]);
    }
}

void MainMenu::update(double) {
    std::size_t longest = 0;
    for (const auto& item : items) longest = std::max(longest, item.size());
    // The width covers the longest label plus the two-character marker, at 8 pixels a character.
    // "Новая Игра" has 10 units, so w = (10 + 2) * 8 = 96.
    const double w = (static_cast<double>(longest) + 2) * 8;
    const auto pointer = qub::types::Shape::CIRCLE(qub->mouse->x, qub->mouse->y, 0);
    // The two rows share the pixel row between them (their rectangles touch there); the pointer selects the
    // lower item, once, instead of switching back and forth within the frame.
    int hovered = -1;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const auto row =
            qub::types::Shape::RECT(MENU_LEFT * 8 + w * 0.5, (MENU_TOP + static_cast<double>(k)) * 8 + 4, w, 8.0);
        if (qub::collisions::Collider::collide(row, pointer).isOffset()) hovered = static_cast<int>(k);
    }
    // With no row hit, the selection stays as the keys left it.
    if (hovered >= 0) {
        set_currentItem(hovered);
        updateItems();
    }
}

void MainMenu::go() {
    if (_currentItem == 0)
        qub->setScene(qub::sceneClass<Game>(), nullptr, true);
    else if (_currentItem == 1)
        qub->poweroff();
}
