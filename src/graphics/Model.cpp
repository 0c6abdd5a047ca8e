/*
 * Turns a model's JSON file into live mesh instances and writes them back. Loading first reads and
 * checks the whole document into plain records, and only then releases the old instances and loads
 * meshes one by one. Content that cannot be used leads to a second attempt with the "Error" model,
 * and if that fails too, to an empty one. A model made inside a deferring scope holds just its
 * name, so the accessors and saving settle it first. Version 1 documents are converted, and
 * rewritten on disk if possible, on their way through loading.
 */
#include "graphics/Model.h"

#include <cstdio>

#include "engine/Jerk.h"
#include "engine/JsonFile.h"
#include "engine/JsonRead.h"
#include "engine/ParseMemo.h"
#include "graphics/AssetName.h"
#include "graphics/AssetRegistry.h"
#include "objects/GameObject.h"

namespace Vantri::Objects::Components
{

namespace
{

// Stands in for a model that cannot be used. Asking for it by name already counts as the fallback,
// so a broken "Error" file ends in UseEmpty instead of loading itself again.
const char* const errorName = "Error";

/// One "meshinfo" element, read and checked before any mesh is loaded.
struct MeshInfo
{
    std::string name;
    std::string meshPath;
    Matrix4 affine;
    std::vector<Colour> colours;
};

// Entry (r, c) of the file goes to index 4 * r + c, so row 1, column 3 lands in affine[7]; Save
// writes with the same formula.
Matrix4 ReadAffine(const Json::Value& info)
{
    Matrix4 affine;
    // A part without a placement keeps the identity rather than collapsing to a point.
    if (!info.isMember("affine"))
    {
        return affine;
    }
    const Json::Value& rows = JsonRead::Array(info, "affine");
    if (rows.size() != 4)
    {
        throw JsonRead::WrongType("\"affine\" does not have 4 rows");
    }
    for (Json::ArrayIndex r = 0; r < 4; ++r)
    {
        if (!rows[r].isArray() || rows[r].size() != 4)
        {
            throw JsonRead::WrongType("an \"affine\" row does not have 4 numbers");
        }
        for (Json::ArrayIndex c = 0; c < 4; ++c)
        {
            if (!JsonRead::FiniteFloat(rows[r][c], affine[static_cast<int>(4 * r + c)]))
            {
                throw JsonRead::WrongType("an \"affine\" entry is not a finite number");
            }
        }
    }
    return affine;
}

Colour ReadColour(const Json::Value& colour)
{
    return {JsonRead::Float(colour, "red"), JsonRead::Float(colour, "green"), JsonRead::Float(colour, "blue"),
            JsonRead::Float(colour, "alpha")};
}

std::vector<MeshInfo> ReadMeshInfo(const Json::Value& root)
{
    std::vector<MeshInfo> infos;
    for (const Json::Value& info : JsonRead::Array(root, "meshinfo"))
    {
        // The reference stays valid for this pass only, because the next emplace_back may move the
        // elements.
        MeshInfo& out = infos.emplace_back();
        out.name = JsonRead::String(info, "name");
        out.meshPath = JsonRead::String(info, "meshpath");
        out.affine = ReadAffine(info);
        for (const Json::Value& colour : JsonRead::Array(info, "color"))
        {
            out.colours.push_back(ReadColour(colour));
        }
    }
    return infos;
}

/// The file as a version 2 document. Returns 1 when missing, 3 when an upgrade failed, 0 when `root` is
/// filled; throws `JsonRead::WrongType` for content that cannot be used.
int ReadDocument(const std::string& path, Json::Value& root)
{
    JsonFile file;
    if (file.Load(path) != 0)
    {
        return 1;
    }
    if (!file.ParseError().empty())
    {
        throw JsonRead::WrongType(file.ParseError());
    }
    JsonRead::RequireObject(file.root, "version");
    if (JsonRead::Version(file.root) != 2)
    {
        // Every version but 2 goes to the upgrade, which accepts only 1: a version 3 file
        // therefore gives 3 here. A wrong type inside a version 1 file throws instead, and so ends
        // in the fallback.
        return UpgradeModelFile(path, &root) ? 0 : 3;
    }
    root = std::move(file.root);
    return 0;
}

void WriteColour(Json::Value& out, const Colour& c)
{
    out["red"] = static_cast<double>(c.r);
    out["green"] = static_cast<double>(c.g);
    out["blue"] = static_cast<double>(c.b);
    out["alpha"] = static_cast<double>(c.a);
}

// A count rather than a flag, so that scopes can nest: with two open, closing the inner one goes
// from 2 to 1 and models are still deferred.
int& DeferringScopes()
{
    static int scopes = 0;
    return scopes;
}

} // namespace

Model::DeferLoading::DeferLoading()
{
    ++DeferringScopes();
}

Model::DeferLoading::~DeferLoading()
{
    --DeferringScopes();
}

Model::Model(GameObject* owner_, const std::string& name_) : Component(owner_, "Model")
{
    defaultName = name_;
    modelName = name_;
    if (!GetTransform(owner_))
    {
        std::printf("%s\n", GetName(owner_).c_str());
        throw Tools::Jerk("GameObject has no Transform, cannot attatch a model!");
    }
    // Both names are set by now, which a deferred model relies on: Settle later loads whatever
    // modelName holds.
    if (DeferringScopes() > 0)
    {
        deferred = true;
        return;
    }
    Load(name_);
}

Model::~Model() = default;

void Model::Settle() const
{
    if (deferred)
    {
        // Reading the file is what construction would have done; only when it happens has moved. A model
        // is a component made by its object, never a const object, so this changes nothing const.
        auto* self = const_cast<Model*>(this);
        // Load clears the flag before it reads, so this happens once; a read that fails is not
        // tried again, and its result is dropped here.
        self->Load(modelName);
    }
}

const std::vector<std::unique_ptr<MeshInstance>>& Model::GetInstances() const
{
    Settle();
    return instances;
}

std::string Model::PathOf(const std::string& name)
{
    return "./Assets/Models/" + name + ".json";
}

MeshInstance* Model::GetInstance(std::size_t index) const
{
    Settle();
    return index < instances.size() ? instances[index].get() : nullptr;
}

int Model::Load(const std::string& name)
{
    // Also cancels a read still pending from construction; otherwise the next accessor would load
    // again and discard changes made to the instances.
    deferred = false;
    return LoadNamed(name, name == errorName);
}

int Model::UseEmpty(const std::string& problem)
{
    std::fprintf(stderr, "Model::Load: %s: %s; the model stays empty\n", PathOf(errorName).c_str(),
                 problem.c_str());
    instances.clear();
    modelName = errorName;
    if (defaultName.empty())
    {
        // Filled only when empty, so a name given at construction survives the fallback.
        defaultName = errorName;
    }
    return 0;
}

int Model::LoadNamed(const std::string& name, bool isFallback)
{
    const std::string path = PathOf(name);
    // An empty problem means a missing file, which is passed over silently unless it is "Error"
    // itself. With neither file present, Load("Rock") comes here with "", tries "Error", comes
    // here again as the fallback and returns 0 from UseEmpty. The recursion stops there because
    // the second call passes true.
    const auto fallBack = [&](const std::string& problem)
    {
        if (isFallback)
        {
            return UseEmpty(problem.empty() ? "the file is missing" : problem);
        }
        if (!problem.empty())
        {
            std::fprintf(stderr, "Model::Load: %s: %s; loading \"Error\" instead\n", path.c_str(),
                         problem.c_str());
        }
        return LoadNamed(errorName, true);
    };
    // PathOf pastes the name into the path unchanged, so the name is checked before anything is
    // opened.
    if (!IsSafeAssetName(name))
    {
        return fallBack("the name is not a plain relative asset name");
    }
    std::vector<MeshInfo> infos;
    std::string text;
    // If the text cannot be read, memo is false and ReadDocument below decides whether the file is
    // missing.
    const bool memo = ParseMemo::Active() && ParseMemo::ReadText(path, text);
    const auto kept = memo ? ParseMemo::Find<std::vector<MeshInfo>>("model", path, text) : nullptr;
    try
    {
        if (kept)
        {
            infos = *kept;
        }
        else
        {
            Json::Value root;
            const int read = ReadDocument(path, root);
            if (read == 1)
            {
                return fallBack("");
            }
            if (read == 3)
            {
                return 3;
            }
            infos = ReadMeshInfo(root);
            if (memo)
            {
                // Only lists that passed every check get here, so a hit can skip parsing. The list
                // is copied because infos is still needed below; text is not, so it is moved.
                ParseMemo::Keep("model", path, std::move(text),
                                std::make_shared<const std::vector<MeshInfo>>(infos));
            }
        }
    }
    catch (const JsonRead::WrongType& wrong)
    {
        return fallBack(wrong.what());
    }
    catch (const Json::Exception& error)
    {
        return fallBack(error.what());
    }

    // No name or instance has been touched up to here. From now on the old model is given up, and
    // only loading a mesh still has a handled failure.
    if (defaultName.empty())
    {
        defaultName = name;
    }
    // When Settle is the caller, name refers to modelName itself, and this assigns the string to
    // itself.
    modelName = name;
    // Pointers obtained earlier from GetInstance or GetInstances dangle after this.
    instances.clear(); // the old instances free their meshes and registry ids here
    for (const MeshInfo& info : infos)
    {
        RegisteredMesh mesh;
        try
        {
            mesh = AssetRegistry::Get().LoadMesh(info.meshPath);
        }
        catch (const Tools::Jerk&)
        {
            // If the third of five parts fails, the first two stay and modelName already names the
            // new file.
            return 2;
        }
        auto instance = std::make_unique<MeshInstance>(std::move(mesh));
        instance->SetName(info.name);
        instance->affine = info.affine;
        // The table is sized by the mesh's faces, not by the file. For a mesh of 3 faces, 5
        // colours in the file set entries 0 to 2 and the rest are ignored; with 2 colours, entry 2
        // stays transparent black.
        for (std::size_t j = 0; j < info.colours.size(); ++j)
        {
            instance->SetColour(j, info.colours[j]);
        }
        instances.push_back(std::move(instance));
    }
    return 0;
}

int Model::Save(const std::string& name, std::string* problem) const
{
    // Without this, a model still deferred would be written with no parts.
    Settle();
    if (!IsSafeAssetName(name))
    {
        std::fprintf(stderr, "Model::Save: refusing the model name \"%s\"\n", name.c_str());
        if (problem)
        {
            *problem = "the name is not a plain relative asset name";
        }
        return 3;
    }
    JsonFile file;
    file.LoadObject(PathOf(name)); // keys we do not write survive
    file.root["version"] = 2;
    file.root["name"] = modelName;
    // Written whole, so a model with fewer parts than the old file leaves no stale parts behind.
    Json::Value meshInfo(Json::arrayValue);
    for (const std::unique_ptr<MeshInstance>& instance : instances)
    {
        Json::Value& out = meshInfo.append(Json::Value(Json::objectValue));
        out["name"] = instance->GetName();
        out["meshpath"] = instance->GetMesh() ? instance->GetMesh()->GetName() : std::string();
        Json::Value& affine = out["affine"];
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 4; ++c)
            {
                affine[r][c] = static_cast<double>(instance->affine[4 * r + c]);
            }
        }
        Json::Value& colours = out["color"];
        // Set explicitly so that a mesh without faces writes an empty array rather than null.
        colours = Json::Value(Json::arrayValue);
        for (const Colour& colour : instance->GetColours())
        {
            WriteColour(colours.append(Json::Value(Json::objectValue)), colour);
        }
    }
    file.root["meshinfo"] = std::move(meshInfo);
    if (file.Save())
    {
        if (problem)
        {
            *problem = file.SaveError();
        }
        return 3;
    }
    return 0;
}

bool UpgradeModelFile(const std::string& path, Json::Value* upgraded)
{
    JsonFile file;
    if (file.Load(path) != 0 || !file.ParseError().empty() || !file.root.isObject())
    {
        return false;
    }
    // A copy, because file.root is replaced by the new document before saving.
    const Json::Value old = file.root;
    if (JsonRead::Version(old) != 1)
    {
        return false;
    }
    Json::Value root(Json::objectValue);
    Json::Value meshInfo(Json::arrayValue);
    for (const Json::Value& info : JsonRead::Array(old, "meshinfo"))
    {
        Json::Value& out = meshInfo.append(Json::Value(Json::objectValue));
        if (info.isMember("affine"))
        {
            // Copied as it stands; ReadAffine checks its shape when the upgraded document is
            // loaded.
            out["affine"] = info["affine"];
        }
        Json::Value& colours = out["color"];
        colours = Json::Value(Json::arrayValue);
        for (const Json::Value& entry : JsonRead::Array(info, "color"))
        {
            // Version 1 wrapped every colour object in an array of its own.
            if (!entry.isArray() || entry.empty() || !entry[0].isObject())
            {
                throw JsonRead::WrongType("a version 1 colour is not an array holding a colour object");
            }
            // For example, [[{"red": 1}]] becomes [{"red": 1}].
            colours.append(entry[0]);
        }
        out["name"] = JsonRead::String(info, "name");
        out["meshpath"] = JsonRead::String(info, "meshpath");
    }
    root["meshinfo"] = std::move(meshInfo);
    root["name"] = JsonRead::String(old, "name");
    root["version"] = 2;
    // Copied, not moved, since root may still be handed to the caller below. Saving comes after
    // all conversions, so a wrong type thrown above leaves the file as it was.
    file.root = root;
    if (file.Save())
    {
        std::fprintf(
            stderr, "Model::Load: %s: could not rewrite the file as version 2; using the upgrade in memory\n",
            path.c_str());
    }
    if (upgraded)
    {
        *upgraded = std::move(root);
    }
    return true;
}

} // namespace Vantri::Objects::Components
