// A model file: loaded for an object as the game loads one (its meshes come from the game's data).
#include <cstdio>
#include <cstdlib>

#include "graphics/Model.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "support/ScratchData.h"

using namespace Vantri;
using namespace Vantri::Objects;
using namespace Vantri::Objects::Components;

namespace
{

/// A bare placed object a model can be attached to.
class Holder : public GameObject
{
public:
    Holder()
    {
        name = "Holder";
        AddComponent<Transform>();
    }
    GameObject* Clone() const override { return new Holder(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::ScratchData::Get().Write(Model::PathOf("Fuzz"), data, size);
    Holder holder;
    Model* model = holder.AddComponent<Model>("Fuzz");
    for (const auto& instance : model->GetInstances())
    {
        if (!instance)
        {
            std::fprintf(stderr, "fuzz_model: a loaded model holds an empty instance\n");
            std::abort();
        }
    }
    // Loading again over a loaded model releases the first instances.
    model->Load("Fuzz");
    return 0;
}
