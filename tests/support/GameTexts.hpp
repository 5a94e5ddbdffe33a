// Every text the game prints with its own font (menu, heads-up display,
// mission control and game-over screen), for tests that the shipped font covers them.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::u16string>& gameTexts() {
    static const std::vector<std::u16string> texts = {
        // Main menu: the marker before the selected item, then the items.
        u">",
        u"Новая Игра",
        u"Выход",
        // Heads-up display: the ore count, any decimal number.
        u"0123456789",
        // Mission control: the prefix of every speech line, then the lines in script order.
        u"NASA: ",
        u"По нашим прогнозам сегодня ожидается небольшой метеоритный дождь.",
        u"Наши сотрудники разработали спутник, который способен сбивать метеориты лазером.",
        u"Схема сборки спутника уже передана вашим инженерам.",
        u"Проверьте ваш счет, финансирование от правительства в размере 200 уже должно поступить",
        u"Выживание планеты в ваших руках!",
        u"Похоже метеориты содержат ценную руду. Соберите ее и давайте посмотрим что можно с ней сделать.",
        u"Что-то пошло не так. Метеориты необходимо сбивать используя спутники",
        u"Метеорит попал в атмосферу. Если продолжать в том же духе, это плохо закончится",
        u"Кажется на планете стало на один континент меньше...",
        u"Отличная работа! Но по новым данным метеоритный дождь только усиливается.",
        u"Наша новая разработка: спутник извергающий пламя!",
        u"Правда круто?",
        u"А вы неплохо справляетесь!",
        u"Чтож... Могло быть и лучше.",
        u"Наши ученые тоже не сидят на месте. Наша новая разработка: спутник-минёр!",
        u"Приготовьтесь к новой волне метеоритного дождя!",
        // Game-over screen.
        u"Игре конец!",
        u"Планета уничтожена.",
        u"Это провал.",
        u"Нажмите любую клавишу",
    };
    return texts;
}
