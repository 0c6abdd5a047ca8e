#pragma once
#include "objects/GameObject.h"

namespace Vantri::Objects
{

/// The main menu's picture; it pins the camera to the menu's view every frame.
class MainMenuBackground : public GameObject
{
public:
    MainMenuBackground(float x = 0.0f, float y = 0.0f);
    GameObject* Clone() const override;
    void Update() override;
};

} // namespace Vantri::Objects
