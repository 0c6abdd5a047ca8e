/*
 * Shows the menu picture and resets the shared camera in each of its updates, so a camera move
 * made elsewhere lasts at most until this object updates again.
 */
#include "world/MainMenuBackground.h"

#include "graphics/Camera.h"
#include "graphics/Model.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

MainMenuBackground::MainMenuBackground(float x, float y)
{
    name = "MainMenuBackground";
    Place(*this, x, y);
    AddComponent<Model>("Menus/MainBG");
}

GameObject* MainMenuBackground::Clone() const
{
    return CopyPlacement<MainMenuBackground>(*this);
}

void MainMenuBackground::Update()
{
    GameObject::Update();
    Camera::Get()->Reset();
}

} // namespace Vantri::Objects
