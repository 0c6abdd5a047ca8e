// The animation index and the animations it names: read as the registry reads them at start. The input is
// also the animation "Fuzz", so an index that names "Fuzz" reads its own frames as an animation.
#include "graphics/AssetRegistry.h"
#include "support/ScratchData.h"

using namespace Vantri;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::ScratchData::Get().Write("Assets/Animations/AllAnimations.json", data, size);
    Fuzz::ScratchData::Get().Write("Assets/Animations/Fuzz.json", data, size);
    const AssetRegistry registry;
    const Animation* animation = registry.GetAnimation(registry.AnimationId("Fuzz"));
    if (animation && animation->name != "Fuzz")
    {
        __builtin_trap(); // the name table points at another animation
    }
    return 0;
}
