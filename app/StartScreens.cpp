#include "app/StartScreens.h"

#include "arsenal/WeaponScene.h"
#include "boss/BossScenes.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/LoadingScene.h"
#include "foundation/ProgressStore.h"
#include "shell/FirstScene.h"
#include "shell/MainMenuScene.h"

#include <charconv>

namespace {

constexpr int kLevels = 40;
constexpr int kLevelsPerWorld = 5;
constexpr int kBosses = 5;

struct Parsed {
    std::string name; // the part before ':'
    int number = 0; // after ':', 0 when there is none
    bool ok = false;
};

Parsed parse(const std::string& screen)
{
    Parsed p;
    size_t colon = screen.find(':');
    p.name = screen.substr(0, colon);
    bool numbered = p.name == "level" || p.name == "ready" || p.name == "boss";
    if (!numbered) {
        p.ok = colon == std::string::npos
            && (p.name == "tutorial" || p.name == "title" || p.name == "menu" || p.name == "arsenal");
        return p;
    }
    if (colon == std::string::npos)
        return p;
    const char* begin = screen.data() + colon + 1;
    const char* end = screen.data() + screen.size();
    auto [ptr, ec] = std::from_chars(begin, end, p.number);
    int last = p.name == "boss" ? kBosses : kLevels;
    p.ok = begin != end && ec == std::errc() && ptr == end && p.number >= 1 && p.number <= last;
    return p;
}

// What the level map writes when a level is chosen.
void chooseLevel(int level)
{
    auto& store = engine::SettingsStore::shared();
    store.setInt(ProgressKey::currentLevel, level);
    store.setInt(ProgressKey::selectedMap, (level - 1) / kLevelsPerWorld + 1);
    store.flush();
}

// Whether the saved level is the boss level of a world that ends in boss K.
bool savedLevelFightsBoss(int k)
{
    const int level = ProgressStore::readCurrentLevel();
    const int world = ProgressStore::readSelectedMap();
    return level == world * kLevelsPerWorld && BalanceTables::bossIdOfWorld(world) == 1000 + 10 * (k - 1);
}

} // namespace

bool StartScreens::check(const std::string& screen, std::string& error)
{
    if (parse(screen).ok)
        return true;
    error = "expected level:N or ready:N (N 1 to 40), tutorial, title, menu, arsenal or boss:K (K 1 to 5)";
    return false;
}

void StartScreens::open(const std::string& screen)
{
    Parsed p = parse(screen);
    if (!p.ok) {
        engine::Log::line("start screens: '%s' is not a screen; the run starts as usual", screen.c_str());
        return;
    }
    // The title screen loads the play-time clock; a run that starts past it would otherwise count from 0 and
    // overwrite what was saved.
    gTimeLineCurrentTime = ProgressStore::readCount(ProgressKey::timelineTime, 0);
    // And the splash's end reads whether the tutorial is done; without it a level played later from the menus
    // would lead into the tutorial.
    gFirstGuide = engine::SettingsStore::shared().getBool(ProgressKey::firstGuide, ProgressDefault::firstGuide);
    engine::RefPtr<engine::Scene> scene;
    if (p.name == "level") {
        chooseLevel(p.number);
        scene = LoadingScene::scene(LoadingScene::Next::Level);
    } else if (p.name == "ready") {
        chooseLevel(p.number);
        // The level map is only reached with the tutorial done, so play on this ready screen leads to the level
        // (the saved tutorial flag is left as it is).
        gFirstGuide = true;
        scene = MainMenuScene::scene();
        if (!scene->getChildren().empty()) {
            if (auto* menu = dynamic_cast<MainMenuScene*>(scene->getChildren().front().get()))
                menu->openReadyScreen();
        }
    } else if (p.name == "tutorial") {
        scene = LoadingScene::scene(LoadingScene::Next::Tutorial);
    } else if (p.name == "title") {
        scene = FirstScene::scene();
    } else if (p.name == "menu") {
        scene = MainMenuScene::scene();
    } else if (p.name == "arsenal") {
        scene = WeaponScene::scene();
    } else {
        // The fight reads its world and level as the level hands them over: world K's boss level, unless the saved
        // level already is a boss level of that boss (worlds 6 to 8 fight bosses 2, 4 and 5 again).
        if (!savedLevelFightsBoss(p.number))
            chooseLevel(p.number * kLevelsPerWorld);
        scene = bossScene(p.number);
    }
    engine::Director::shared().replaceScene(scene);
}

engine::RefPtr<engine::Scene> StartScreens::bossScene(int k)
{
    return BossScenes::scene(k >= 1 && k <= 4 ? k : 5);
}
