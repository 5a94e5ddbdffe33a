/*
 * Runs one play session as a scene. init checks that the ROM holds every sprite, sound and the
 * "ui" tile map the game reads, registers the systems in a fixed order, adds the planet and queues
 * the scripted speech and meteor waves. Each update advances the scene's timeline, then the entity
 * engine, and turns the planet's health reaching 0 into the explosion sequence, which hands over
 * to the game-over scene five seconds later. Script stages chain through ScriptSystem events and
 * through trigger entities carried in a meteor's EntityContainer, whose actions check how that
 * meteor ended. releaseWorld drops every system, entity and text map and sets _released, after
 * which update returns at once and render only clears the screen.
 */
#include "Game.hpp"

#include "GameOver.hpp"
#include "ScriptEvent.hpp"
#include "ecs/components/Action.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Death.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/EntityContainer.hpp"
#include "ecs/components/Explosion.hpp"
#include "ecs/components/HasOre.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/HealthDisplay.hpp"
#include "ecs/components/Hostile.hpp"
#include "ecs/components/Impact.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Sprite.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/components/VelocityChange.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/AimSystem.hpp"
#include "ecs/systems/AudioSystem.hpp"
#include "ecs/systems/BombSpawnSystem.hpp"
#include "ecs/systems/BombSystem.hpp"
#include "ecs/systems/BuyUISystem.hpp"
#include "ecs/systems/CollectOreSystem.hpp"
#include "ecs/systems/CollisionResolveSystem.hpp"
#include "ecs/systems/CollisionSystem.hpp"
#include "ecs/systems/DeathSystem.hpp"
#include "ecs/systems/DebugDrawSystem.hpp"
#include "ecs/systems/DrawHealthDisplaySystem.hpp"
#include "ecs/systems/DrawOrbitPreviewSystem.hpp"
#include "ecs/systems/DrawOrbitsSystem.hpp"
#include "ecs/systems/DrawParticlesSystem.hpp"
#include "ecs/systems/DrawSpriteSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/ExplosionSystem.hpp"
#include "ecs/systems/FireBallSystem.hpp"
#include "ecs/systems/FireGunSystem.hpp"
#include "ecs/systems/FlashSystem.hpp"
#include "ecs/systems/HealthSystem.hpp"
#include "ecs/systems/ImpactSystem.hpp"
#include "ecs/systems/LaserGunSystem.hpp"
#include "ecs/systems/MoverSystem.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "ecs/systems/ScriptSystem.hpp"
#include "ecs/systems/ShakeSystem.hpp"
#include "ecs/systems/SpawnOreSystem.hpp"
#include "ecs/systems/TtlSystem.hpp"
#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/QUB.hpp"
#include "qub/Random.hpp"
#include "qub/Utf.hpp"
#include "qub/audio/IAudioMixer.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/geom/Vector2.hpp"
#include "qub/input/Mouse.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/text/Textmap.hpp"
#include "qub/tiles/Tilemap.hpp"

#include <cmath>

using namespace ecs::components;
using namespace ecs::systems;
using ecs::core::Entity;
using ecs::core::EntityPtr;

namespace {

constexpr double PI = 3.141592653589793;

// The text maps take UTF-16, so the number's decimal digits are converted; e.g. 150 gives u"150".
std::u16string decimal(int n) { return qub::toUtf16(std::to_string(n)); }

// A new shared vector of colour indices per call, the form the Emitter constructor takes.
std::shared_ptr<std::vector<int>> colors(std::initializer_list<int> list) {
    return std::make_shared<std::vector<int>>(list);
}

} // namespace

// init throws unless each of these names maps to a non-null ROM sprite; createEarth, spawnMeteor
// and explodeEarth look up the same names.
const std::vector<std::string>& Game::requiredSprites() {
    static const std::vector<std::string> names = {"earth", "earth_deb_1", "earth_deb_2", "earth_deb_3", "meteor",
                                                   "ore",   "sat_laser",   "sat_fire",    "sat_bomb",    "bomb",
                                                   "50",    "100",         "200"};
    return names;
}

// Checked by init like the sprites, so the at() lookups in say and explodeEarth cannot miss once
// init has passed.
const std::vector<std::string>& Game::requiredSounds() {
    static const std::vector<std::string> names = {"nasa", "big_explosion", "explosion", "coin"};
    return names;
}

// The engine exists from construction, but systems and entities are only added in init. The input
// handlers test buyUISystem because releaseWorld resets it while the scene object may still
// receive events.
Game::Game(qub::QUB& qub) : qub::Scene(qub), engine(std::make_shared<ecs::core::Engine>()) {
    // After game over the shop is switched off but still hears the input.
    keyboardEvent = [this](const qub::input::KeyboardEvent& event) {
        if (buyUISystem) buyUISystem->keyEvent(event);
    };
    mouseEvent = [this](const qub::input::MouseEvent& event) {
        if (buyUISystem) buyUISystem->mouseEvent(event);
    };
}

// A second release after the game-over hand-over does no harm: the trigger list is already empty
// and resetting null pointers changes nothing.
Game::~Game() { releaseWorld(); }

// Each trigger's action captures a meteor that owns the trigger in turn, so clearing the action
// breaks that cycle. The list holds weak references, and triggers already freed are skipped.
void Game::releaseWorld() {
    for (const auto& weak : _triggers)
        if (const auto trigger = weak.lock())
            if (const auto action = trigger->get<Action>()) action->action = nullptr;
    _triggers.clear();
    // From here update and render stop before touching the now-null engine, planet and text maps.
    _released = true;
    // The engine's teardown frees every entity; the scene object itself may stay in the scene history.
    buyUISystem.reset();
    _orbitPreview.reset();
    econimicsSystem.reset();
    scriptSystem.reset();
    earth.reset();
    engine.reset();
    uiTilemap.reset();
    scoreText.reset();
    speachText.reset();
}

// Valid only between init and releaseWorld, while buyUISystem is set.
void Game::unlockNext() { buyUISystem->unlockNext(); }

void Game::init() {
    const auto& rom = *qub->rom;
    // Every required asset is checked before anything is built, so a ROM missing one fails with a
    // named qub::Error. A name present with a null value counts as missing.
    for (const auto& name : requiredSprites())
        if (!rom.sprites.count(name) || !rom.sprites.at(name)) throw qub::Error("ROM has no sprite \"" + name + "\"");
    for (const auto& name : requiredSounds())
        if (!rom.audioBuffers.count(name) || !rom.audioBuffers.at(name))
            throw qub::Error("ROM has no sound \"" + name + "\"");
    const auto ui = rom.tilemaps.find("ui");
    if (ui == rom.tilemaps.end() || !ui->second) throw qub::Error("ROM has no tile map \"ui\"");

    // The game works on its own clone, whose colour map onOreChange and update change.
    uiTilemap = ui->second->clone();
    // Without the game's font the text maps fall back to the engine's default one.
    const auto found = rom.fonts.find("russian");
    const auto font = found == rom.fonts.end() ? nullptr : found->second;
    // A 9 by 2 map for the ore total, centred on row 1. Its colour entry for 13 starts as 5, the
    // value update restores after each score flash.
    scoreText = qub->createTextmap(font, 9, 2, qub::ColorMap{{13, 5}});
    scoreText->textCentered(1, u"0");
    speachText = qub->createTextmap(font);
    // Systems come before the planet and the script: createEarth reads the OrbitSystem's centre,
    // and setupScript queues events on scriptSystem.
    setupSystems();
    earth = createEarth();
    engine->add(earth);
    setupScript();
}

void Game::setupSystems() {
    // The order of both passes of every frame.
    engine->addSystem(std::make_shared<TtlSystem>());
    scriptSystem = engine->addSystem(std::make_shared<ScriptSystem>());
    econimicsSystem = engine->addSystem(std::make_shared<EconomicsSystem>([this](int ore) { onOreChange(ore); }));
    engine->addSystem(std::make_shared<FlashSystem>(*this));
    engine->addSystem(std::make_shared<ShakeSystem>(qub->frameBuffer));
    engine->addSystem(std::make_shared<SpawnOreSystem>([this] { return sprite("ore"); }));
    engine->addSystem(std::make_shared<DeathSystem>());
    // The centre (128, 160) is where the planet sits and where every meteor from spawnMeteor is
    // aimed.
    engine->addSystem(std::make_shared<OrbitSystem>(128.0, 160.0));
    engine->addSystem(std::make_shared<BombSpawnSystem>(qub->rom));
    // Registered but switched off, like the debug drawing below; the systems kept in members are
    // the ones the script and update reach directly.
    engine->addSystem(std::make_shared<DrawOrbitsSystem>())->enabled = false;
    engine->addSystem(std::make_shared<CollectOreSystem>());
    engine->addSystem(std::make_shared<CollisionSystem>());
    engine->addSystem(std::make_shared<CollisionResolveSystem>());
    engine->addSystem(std::make_shared<MoverSystem>());
    engine->addSystem(std::make_shared<AimSystem>());
    engine->addSystem(std::make_shared<LaserGunSystem>());
    engine->addSystem(std::make_shared<FireGunSystem>());
    engine->addSystem(std::make_shared<FireBallSystem>());
    engine->addSystem(std::make_shared<HealthSystem>());
    engine->addSystem(std::make_shared<ImpactSystem>());
    _orbitPreview = engine->addSystem(std::make_shared<DrawOrbitPreviewSystem>());
    engine->addSystem(std::make_shared<DrawParticlesSystem>());
    engine->addSystem(std::make_shared<DrawSpriteSystem>());
    engine->addSystem(std::make_shared<DrawHealthDisplaySystem>());
    engine->addSystem(std::make_shared<BombSystem>());
    engine->addSystem(std::make_shared<ExplosionSystem>());
    buyUISystem = engine->addSystem(std::make_shared<BuyUISystem>(*qub));
    engine->addSystem(std::make_shared<DebugDrawSystem>())->enabled = false;
    engine->addSystem(std::make_shared<AudioSystem>(audioMixer, qub->rom));
}

void Game::update(double dt) {
    if (_released) return;
    // The timeline runs first: the callback queued by explodeEarth may switch scenes during this
    // call.
    timeline.update(dt);
    // The hand-over to the game-over screen happens inside the timeline: the game has been left, and nothing
    // more of it may run in this update.
    if (qub->scene().get() != this && gameIsOver) {
        releaseWorld();
        return;
    }
    // The preview gets the mouse position before this frame's engine pass.
    _orbitPreview->setMousePos(qub->mouse->x, qub->mouse->y);
    engine->update(dt);
    // Health is read after the engine's pass, so the hit that brings the planet to 0 ends the game
    // in the same frame. gameIsOver makes explodeEarth run once.
    if (!gameIsOver) {
        const auto health = earth ? earth->get<Health>() : nullptr;
        if (health && health->current == 0) {
            gameIsOver = true;
            explodeEarth();
        }
    }
    // The 0.1 seconds set by onOreChange fall by dt each update; at dt = 1/60 the timer reaches
    // about zero after six updates, and the update that finds it at or below zero restores both
    // colour entries.
    if (resetScoreColorTimer) {
        if (*resetScoreColorTimer <= 0) {
            uiTilemap->colorMap->set(16, 16);
            scoreText->colorMap->set(13, 5);
            resetScoreColorTimer.reset();
        } else {
            *resetScoreColorTimer -= dt;
        }
    }
}

// The clear runs even after release, with index 0 when no clear colour is set, so a released scene
// still shown draws a blank frame.
void Game::render(qub::display::FrameBuffer& frameBuffer) {
    frameBuffer.clear(clearColorIndex.value_or(0));
    if (_released) return;
    engine->render(frameBuffer);
    // The shake moves only the playfield: the display is drawn unshaken.
    frameBuffer.scrollX = 0;
    frameBuffer.scrollY = 0;
    // After game over only the engine's drawing remains; the ui, score and speech are hidden.
    if (gameIsOver) return;
    qub::tiles::Tilemap::drawTilemap(frameBuffer, *uiTilemap, 0, 0, 72, 24);
    qub::tiles::Tilemap::drawTilemap(frameBuffer, *scoreText, 0, 0, 72, 16);
    qub::tiles::Tilemap::drawTilemap(frameBuffer, *speachText);
}

// EconomicsSystem's callback with the new total. It rewrites the score, swaps the colour entries
// for the flash and (re)starts the timer, so a second change during a flash simply restarts it.
void Game::onOreChange(int ore) {
    scoreText->textCentered(1, decimal(ore));
    uiTilemap->colorMap->set(16, 13);
    scoreText->colorMap->set(13, 16);
    resetScoreColorTimer = 0.1;
}

// Each line plays the "nasa" sound and replaces whatever speech was shown, with the "NASA: "
// prefix.
void Game::say(std::u16string_view text) {
    audioMixer->play(qub->rom->audioBuffers.at("nasa"));
    speachText->clear();
    speachText->print(u"NASA: " + std::u16string(text), 0, 30);
}

void Game::clearSpeech() { speachText->clear(); }

// An unknown name gives null instead of throwing; the names in requiredSprites were checked
// non-null by init.
std::shared_ptr<qub::display::Sprite> Game::sprite(const std::string& name) const {
    const auto found = qub->rom->sprites.find(name);
    return found == qub->rom->sprites.end() ? nullptr : found->second;
}

// The scene keeps only a weak reference; the entity that stores the trigger owns it, and
// releaseWorld clears the action of any trigger still alive.
EntityPtr Game::makeTrigger(std::function<void()> action) {
    auto trigger = std::make_shared<Entity>();
    trigger->emplace<Action>(std::move(action));
    _triggers.push_back(trigger);
    return trigger;
}

// The planet sits at the orbit centre. update watches its Health for 0, and explodeEarth sizes the
// dust cloud from its TriggerRadius.
EntityPtr Game::createEarth() {
    const auto orbits = engine->getSystem<OrbitSystem>();
    auto planet = std::make_shared<Entity>(std::string("earth"));
    planet->emplace<Sprite>(sprite("earth"), 0.5, 0.5);
    planet->emplace<Spatial>(orbits->centerX, orbits->centerY);
    planet->emplace<TriggerRadius>(12);
    planet->emplace<Health>(30, std::nullopt, false);
    planet->emplace<HealthDisplay>(0, -25, 30, 2);
    planet->emplace<CollisionCircle>(12);
    return planet;
}

// The meteor starts on a circle of radius 160 around the centre at a random angle and moves at
// speed 15 towards the centre. E.g. angle 0 gives direction (0, 1), position centre + (0, 160) and
// velocity (0, -15). The caller adds it to the engine.
EntityPtr Game::spawnMeteor() {
    auto meteor = std::make_shared<Entity>(std::string("meteor"));
    const auto orbits = engine->getSystem<OrbitSystem>();
    const double cx = orbits->centerX, cy = orbits->centerY;
    const double a = qub::random() * (PI * 2);
    qub::geom::Vector2 v(std::sin(a), std::cos(a));
    v.normalize(160);
    meteor->emplace<Spatial>(cx + v.x, cy + v.y);
    // Pointing from the meteor at the centre.
    v.normalize(-15);
    meteor->emplace<Velocity>(v.x, v.y);
    meteor->emplace<Sprite>(sprite("meteor"), 0.5, 0.5)->wrap = false;
    meteor->emplace<TriggerRadius>(5);
    meteor->emplace<Impact>(10.0);
    meteor->emplace<Hostile>();
    meteor->emplace<Health>(10, 10, true);
    meteor->emplace<HealthDisplay>();
    meteor->emplace<Emitter>(0.1, 3, 3.0, 3.0, colors({3, 4, 5}));
    meteor->emplace<HasOre>(qub::toInt(qub::random() * 3 + 3), 5);
    meteor->emplace<CollisionCircle>(5);
    meteor->emplace<CollisionResult>();
    return meteor;
}

void Game::spawnFirstMeteor() {
    auto meteor = spawnMeteor();
    // The trigger holds the meteor (to see how it died) and the meteor holds the trigger: running the trigger,
    // or the scene's teardown, breaks that cycle.
    const auto trigger = makeTrigger([this, meteor] {
        // With a Kill component the first wave follows three seconds later. Any other end says one
        // of three lines and sends another first meteor, so this stage repeats until a meteor ends
        // with a Kill.
        if (meteor->has<Kill>()) {
            say(u"Похоже метеориты содержат ценную руду. Соберите ее и давайте посмотрим что можно с ней сделать.");
            scriptSystem->addEvent({ScriptEvent::s(3, [this] {
                clearSpeech();
                scriptAfterFirstKill();
            })});
        } else {
            const std::vector<std::u16string> lines = {
                u"Что-то пошло не так. Метеориты необходимо сбивать используя спутники",
                u"Метеорит попал в атмосферу. Если продолжать в том же духе, это плохо закончится",
                u"Кажется на планете стало на один континент меньше...",
            };
            say(lines[static_cast<std::size_t>(qub::toInt(std::floor(qub::random() * 3)))]);
            scriptSystem->addEvent({ScriptEvent::s(3, [this] { clearSpeech(); })});
            spawnFirstMeteor();
        }
    });
    meteor->emplace<EntityContainer>(trigger);
    engine->add(meteor);
}

// The opening in order: lines of speech, the shop's first unlock, the INITIAL_FUND grant through
// the economy system, and last the first meteor.
void Game::setupScript() {
    scriptSystem->addEvent({
        ScriptEvent::s(1, [this] { say(u"По нашим прогнозам сегодня ожидается небольшой метеоритный дождь."); }),
        ScriptEvent::s(2.5,
                       [this] {
                           say(u"Наши сотрудники разработали спутник, который способен сбивать метеориты "
                               u"лазером.");
                       }),
        ScriptEvent::s(4,
                       [this] {
                           unlockNext();
                           say(u"Схема сборки спутника уже передана вашим инженерам.");
                       }),
        ScriptEvent::s(3,
                       [this] {
                           econimicsSystem->collect(INITIAL_FUND);
                           say(u"Проверьте ваш счет, финансирование от правительства в размере " +
                               decimal(INITIAL_FUND) + u" уже должно поступить");
                       }),
        ScriptEvent::s(4, [this] { say(u"Выживание планеты в ваших руках!"); }),
        ScriptEvent::s(2, [this] { clearSpeech(); }),
        ScriptEvent::s(0, [this] { spawnFirstMeteor(); }),
    });
}

// The shared counter, captured by value, lives across runs of the repeating event's callback; only
// the fifth meteor carries the trigger that starts the next stage.
void Game::scriptAfterFirstKill() {
    auto counter = std::make_shared<int>(0);
    scriptSystem->addEvent({ScriptEvent::s(4, 5, [this, counter] {
        *counter += 1;
        auto meteor = spawnMeteor();
        if (*counter == 5) meteor->emplace<EntityContainer>(makeTrigger([this] { scriptAfterSecondWave(); }));
        engine->add(meteor);
    })});
}

// The same pattern with ten meteors. The tenth's trigger runs on any end, choosing its line by
// whether the meteor has a Kill, and then queues the third unlockNext and the endless waves.
void Game::scriptAfterSecondWave() {
    auto counter = std::make_shared<int>(0);
    scriptSystem->addEvent({
        ScriptEvent::s(0,
                       [this] { say(u"Отличная работа! Но по новым данным метеоритный дождь только усиливается."); }),
        ScriptEvent::s(3,
                       [this] {
                           unlockNext();
                           say(u"Наша новая разработка: спутник извергающий пламя!");
                       }),
        ScriptEvent::s(2, [this] { say(u"Правда круто?"); }),
        ScriptEvent::s(3, 10,
                       [this, counter] {
                           clearSpeech();
                           *counter += 1;
                           auto meteor = spawnMeteor();
                           if (*counter == 10) {
                               // The trigger captures its own meteor: the same cycle as in
                               // spawnFirstMeteor, broken when it runs or on release.
                               meteor->emplace<EntityContainer>(makeTrigger([this, meteor] {
                                   if (meteor->has<Kill>())
                                       say(u"А вы неплохо справляетесь!");
                                   else
                                       say(u"Чтож... Могло быть и лучше.");
                                   scriptSystem->addEvent({ScriptEvent::s(2, [this] {
                                       unlockNext();
                                       say(u"Наши ученые тоже не сидят на месте. Наша новая разработка: "
                                           u"спутник-минёр!");
                                   })});
                                   scriptSystem->addEvent({ScriptEvent::s(
                                       4, [this] { say(u"Приготовьтесь к новой волне метеоритного дождя!"); })});
                                   scriptSystem->addEvent({ScriptEvent::s(2, [this] {
                                       clearSpeech();
                                       scriptAfterThirdUnlock();
                                   })});
                               }));
                           }
                           engine->add(meteor);
                       }),
    });
}

// Queues a twenty-count meteor event and then an event that calls this function again, so the
// waves have no end of their own; explodeEarth switches the script system off.
void Game::scriptAfterThirdUnlock() {
    scriptSystem->addEvent({
        ScriptEvent::s(2, 20, [this] { engine->add(spawnMeteor()); }),
        ScriptEvent::s(4, [this] { scriptAfterThirdUnlock(); }),
    });
}

void Game::explodeEarth() {
    audioMixer->play(qub->rom->audioBuffers.at("big_explosion"));
    // The script, ore collection and shop systems are looked up by class name and switched off;
    // one that is not registered is skipped.
    for (const std::string_view name : {ScriptSystem::CLASS_NAME, std::string_view("ecs.systems.CollectOreSystem"),
                                        std::string_view("ecs.systems.BuyUISystem")})
        if (const auto system = engine->getSystem(name)) system->enabled = false;

    const auto& planetAt = *earth->get<Spatial>();
    const std::vector<EntityPtr> ores = engine->getByName("ore");
    // Each remaining ore piece is sent at speed 50 towards where the planet was; e.g. a piece 30
    // to the right gets velocity (-50, 0).
    for (const auto& ore : ores) {
        const auto at = ore->get<Spatial>();
        if (!at) continue;
        qub::geom::Vector2 toPlanet(planetAt.x - at->x, planetAt.y - at->y);
        // A piece exactly at the centre has no direction to fly in and stays put.
        if (toPlanet.length2() > 0) toPlanet.normalize();
        if (auto* velocity = ore->ptr<Velocity>())
            velocity->x = toPlanet.x * 50, velocity->y = toPlanet.y * 50;
        else
            ore->emplace<Velocity>(toPlanet.x * 50, toPlanet.y * 50);
    }

    // Debris pieces 1, 2 and 3 start moving left, right and up respectively, each with its own
    // earth_deb sprite.
    const double debrisVelocity[3][2] = {{-1, 0}, {1, 0}, {0, -1}};
    for (int i = 1; i <= 3; ++i) {
        auto debris = std::make_shared<Entity>("debrie_" + std::to_string(i));
        // Each gets its own clone of the planet's Spatial, since the planet itself leaves the
        // engine below.
        debris->add(planetAt.clone());
        debris->emplace<Sprite>(sprite("earth_deb_" + std::to_string(i)), 0.5, 0.5);
        debris->emplace<Velocity>(debrisVelocity[i - 1][0], debrisVelocity[i - 1][1]);
        debris->emplace<VelocityChange>(5, 0, 10);
        debris->emplace<Emitter>(0.1, 1, 10.0, 5.0, colors({3, 4}))->ttl = 10;
        engine->add(debris);
    }

    auto dust = std::make_shared<Entity>();
    dust->add(planetAt.clone());
    // The dust emitter's third argument is twice the planet's trigger radius: 24 for the 12 set in
    // createEarth.
    dust->emplace<Emitter>(0.5, 30, 2 * earth->get<TriggerRadius>()->radius, 10.0, colors({13, 5, 4}))->ttl = 5;
    engine->add(dust);

    auto blast = std::make_shared<Entity>();
    blast->add(planetAt.clone());
    blast->emplace<Explosion>(50, 3);
    engine->add(blast);

    // Satellites and meteors get a Death component instead of being removed here.
    for (const char* name : {"satellite", "meteor"}) {
        const std::vector<EntityPtr> doomed = engine->getByName(name);
        for (const auto& e : doomed) e->emplace<Death>();
    }
    _orbitPreview->enabled = false;
    // earth keeps its pointer until releaseWorld; update no longer reads the planet's health
    // because gameIsOver is set.
    engine->remove(earth);
    engine->getSystem<FlashSystem>()->flash(10, 0.1);
    engine->getSystem<ShakeSystem>()->shake(20, 5);
    // After five seconds of timeline the game-over scene replaces this one; that update then finds
    // the scene changed and releases the world.
    timeline.after(5, [this](double) { qub->setScene(qub::sceneClass<GameOver>()); });
}
