#include "game/GameTypes.h"

#include "editor/Editor.h"
#include "graphics/Model.h"
#include "graphics/RadialLight.h"
#include "interface/Button.h"
#include "interface/Checkbox.h"
#include "interface/ContinueOnInput.h"
#include "interface/CraneCounter.h"
#include "interface/Health.h"
#include "interface/RunSummary.h"
#include "interface/Slider.h"
#include "interface/StarCounter.h"
#include "interface/TextGO.h"
#include "objects/ArchetypeRegistry.h"
#include "player/Fox.h"
#include "player/TransformationGraph.h"
#include "world/AmbienceZone.h"
#include "world/Backdrop.h"
#include "world/BackgroundMiddle.h"
#include "world/BearBreakable.h"
#include "world/Blank.h"
#include "world/Boss.h"
#include "world/Box.h"
#include "world/BreakableWall.h"
#include "world/BunnyBreakable.h"
#include "world/CameraBox.h"
#include "world/Checkpoint.h"
#include "world/CloseAttack.h"
#include "world/Cloud.h"
#include "world/Crane.h"
#include "world/Dash.h"
#include "world/Death.h"
#include "world/DroppingPlatform.h"
#include "world/Fireball.h"
#include "world/FoxBreakable.h"
#include "world/Gold.h"
#include "world/Heart.h"
#include "world/Lightning.h"
#include "world/MainMenuBackground.h"
#include "world/Mushroom.h"
#include "world/Platform.h"
#include "world/Spider.h"
#include "world/SpiderBear.h"
#include "world/SpiderV.h"
#include "world/StateChangeTime.h"
#include "world/Win.h"

namespace Vantri
{

using namespace Objects;

void RegisterGameTypes()
{
    // An archetype is only ever cloned, and a clone reads its own model: reading theirs here is start-up
    // time spent on nothing (a tenth of it).
    const Objects::Components::Model::DeferLoading models;
    ArchetypeRegistry& registry = *ArchetypeRegistry::Get();
    // The game's fixed type order; each new object type takes its place here.
    registry.Register(new Blank());
    registry.Register(new Fox(0.0f, 0.0f));
    // The fox template registered itself as the player; only a fox in a level may be one.
    TransformationGraph::Get()->player = nullptr;
    Editor::Get()->player = nullptr;
    registry.Register(new Platform());
    registry.Register(new MainMenuBackground());
    registry.Register(new BackgroundMiddle());
    registry.Register(new TextGO());
    registry.Register(new Button());
    registry.Register(new Gold());
    registry.Register(new Crane());
    registry.Register(new Mushroom());
    registry.Register(new Cloud());
    registry.Register(new Spider());
    registry.Register(new SpiderV());
    registry.Register(new SpiderBear());
    registry.Register(new Lightning());
    registry.Register(new Boss());
    registry.Register(new Box());
    registry.Register(new DroppingPlatform());
    registry.Register(new BreakableWall());
    registry.Register(new BunnyBreakable());
    registry.Register(new FoxBreakable());
    registry.Register(new BearBreakable());
    registry.Register(new Heart());
    registry.Register(new Death());
    registry.Register(new Win());
    registry.Register(new HUD::Health());
    registry.Register(new Fireball());
    registry.Register(new Dash());
    registry.Register(new CloseAttack());
    registry.Register(new CameraBox());
    registry.Register(new RadialLight());
    registry.Register(new StarCounter());
    registry.Register(new CraneCounter());
    registry.Register(new Checkbox());
    registry.Register(new Slider());
    registry.Register(new Checkpoint());
    registry.Register(new StateChangeTime());
    registry.Register(new Backdrop());
    registry.Register(new AmbienceZone());
    // Not one of the level pieces: it lets a player skip the studio's splash.
    registry.Register(new ContinueOnInput());
    // The last screen's account of the game just finished.
    registry.Register(new RunSummary());
}

} // namespace Vantri
