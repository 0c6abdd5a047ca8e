#include "objects/ArchetypeRegistry.h"

#include "editor/Editor.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "graphics/RadialLight.h"
#include "interface/Button.h"
#include "interface/Checkbox.h"
#include "interface/ContinueOnInput.h"
#include "interface/CraneCounter.h"
#include "interface/Health.h"
#include "interface/Slider.h"
#include "interface/StarCounter.h"
#include "interface/TextGO.h"
#include "objects/GameObject.h"
#include "player/Fox.h"
#include "player/TransformationGraph.h"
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

namespace Vantri::Objects
{

ArchetypeRegistry* ArchetypeRegistry::Get()
{
    static ArchetypeRegistry registry;
    return &registry;
}

GameObject* ArchetypeRegistry::Register(GameObject* instance)
{
    if (!instance)
    {
        return nullptr;
    }
    // Archetypes are templates, not things in the world: they must never answer a click.
    EventManager::Get().Unsubscribe<MouseEvent>(instance);
    archetypes[instance->name] = instance;
    return instance;
}

GameObject* ArchetypeRegistry::Create(const std::string& name) const
{
    const GameObject* archetype = Find(name);
    return archetype ? archetype->Clone() : nullptr;
}

void ArchetypeRegistry::RegisterAll()
{
    // The game's fixed type order; each new object type takes its place here.
    Register(new Blank());
    Register(new Fox(0.0f, 0.0f));
    // The fox template registered itself as the player; only a fox in a level may be one.
    TransformationGraph::Get()->player = nullptr;
    Editor::Get()->player = nullptr;
    Register(new Platform());
    Register(new MainMenuBackground());
    Register(new BackgroundMiddle());
    Register(new TextGO());
    Register(new Button());
    Register(new Gold());
    Register(new Crane());
    Register(new Mushroom());
    Register(new Cloud());
    Register(new Spider());
    Register(new SpiderV());
    Register(new SpiderBear());
    Register(new Lightning());
    Register(new Boss());
    Register(new Box());
    Register(new DroppingPlatform());
    Register(new BreakableWall());
    Register(new BunnyBreakable());
    Register(new FoxBreakable());
    Register(new BearBreakable());
    Register(new Heart());
    Register(new Death());
    Register(new Win());
    Register(new HUD::Health());
    Register(new Fireball());
    Register(new Dash());
    Register(new CloseAttack());
    Register(new CameraBox());
    Register(new RadialLight());
    Register(new StarCounter());
    Register(new CraneCounter());
    Register(new Checkbox());
    Register(new Slider());
    Register(new Checkpoint());
    Register(new StateChangeTime());
    // Not one of the level pieces: it lets a player skip the studio's splash.
    Register(new ContinueOnInput());
}

GameObject* ArchetypeRegistry::Find(const std::string& name) const
{
    const auto found = archetypes.find(name);
    return found == archetypes.end() ? nullptr : found->second;
}

} // namespace Vantri::Objects
