#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "graphics/MeshInstance.h"
#include "objects/Component.h"

namespace Vantri::Objects::Components
{

/// A game object's look: an ordered list of mesh instances read from "./Assets/Models/<name>.json".
/// The model owns its instances and, through them, their meshes and registry entries.
class Model : public Component<Model>
{
public:
    /// While one lives, a model made for an object is only named: it reads its file the first time anything
    /// of it is asked for. For the archetypes made at start-up, which are only ever cloned, and a clone
    /// reads its own. Main thread only; scopes nest.
    class DeferLoading
    {
    public:
        DeferLoading();
        ~DeferLoading();
        DeferLoading(const DeferLoading&) = delete;
        DeferLoading& operator=(const DeferLoading&) = delete;
    };

    /// Loads the model `name` for `owner` (or only names it while a `DeferLoading` lives), which must
    /// already have a `Transform`; otherwise prints the owner's name and throws `Tools::Jerk`.
    Model(GameObject* owner, const std::string& name);
    /// Frees every instance, its mesh and its registry entry.
    ~Model() override;

    /// Replaces the instances (releasing the old ones) with those of the file. Returns 0 when loaded;
    /// 2 when a mesh could not be upgraded (the instances loaded before it stay); 3 when the file needed an
    /// upgrade that failed (nothing changed). A missing file, an unsafe name or a file that does not parse or
    /// holds a wrong type loads "Error" instead (with one line for the last three); a missing "Error"
    /// leaves the model empty.
    int Load(const std::string& name);
    /// Writes the instances to "./Assets/Models/<name>.json", keeping other top-level keys. 0 when written,
    /// 3 (file untouched) when the name is unsafe or the file cannot be written, with the reason in
    /// `problem` when it is not null.
    int Save(const std::string& name, std::string* problem = nullptr) const;
    /// "./Assets/Models/" + name + ".json".
    static std::string PathOf(const std::string& name);

    /// Levels name an object's model under "model".
    const char* FileKey() const override { return "model"; }
    void LoadFile(const std::string& fileName) override { Load(fileName); }
    /// The loaded model's name when it is not the type's own.
    std::string SavedFileName() const override
    {
        return modelName != defaultName ? modelName : std::string();
    }

    /// Instance `index`, or null when the index is not below the instance count; owned by the model.
    MeshInstance* GetInstance(std::size_t index) const;
    /// The instances in drawing order; owned by the model.
    const std::vector<std::unique_ptr<MeshInstance>>& GetInstances() const;

    /// The name given at construction.
    std::string defaultName;
    /// The name of the file last loaded.
    std::string modelName;

private:
    int LoadNamed(const std::string& name, bool isFallback);
    int UseEmpty(const std::string& problem);
    /// Reads the file named at construction if that was deferred.
    void Settle() const;

    std::vector<std::unique_ptr<MeshInstance>> instances;
    bool deferred = false; // named while loading was deferred, not read yet
};

/// Rewrites the version 1 model file at `path` in the version 2 layout (plain colour objects). False when
/// the file is not version 1; throws `JsonRead::WrongType` for a value of the wrong type. A failed write is
/// reported and the upgraded document is still returned in `upgraded`.
bool UpgradeModelFile(const std::string& path, Json::Value* upgraded = nullptr);

} // namespace Vantri::Objects::Components
