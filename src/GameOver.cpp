#include "GameOver.hpp"

#include "MainMenu.hpp"
#include "qub/QUB.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/text/Textmap.hpp"

GameOver::GameOver(qub::QUB& qub) : qub::Scene(qub) {
    // Any key, auto-repeated ones and the console's backquote included: the menu comes back before the
    // console sees the key.
    keyboardEvent = [this](const qub::input::KeyboardEvent& event) {
        if (event.tag == qub::input::KeyboardEvent::Tag::KEY_DOWN) this->qub->setScene(qub::sceneClass<MainMenu>());
    };
}

void GameOver::init() {
    const auto found = qub->rom->fonts.find("russian");
    text = qub->createTextmap(found == qub->rom->fonts.end() ? nullptr : found->second);
    text->textCentered(20, u"Игре конец!");
    text->textCentered(22, u"Планета уничтожена.");
    text->textCentered(24, u"Это провал.");
    text->textCentered(35, u"Нажмите любую клавишу");
    add(text);
}
