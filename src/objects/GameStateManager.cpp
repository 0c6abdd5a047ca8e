#include "objects/GameStateManager.h"

#include <algorithm>

#include "engine/Singleton.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/EventManager.h"
#include "engine/JsonRead.h"
#include "engine/ParseMemo.h"
#include "engine/Trace.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/Collider.h"
#include "objects/ContentRanges.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{

/// The member `key` of the object `parent`, or null when absent.
const Json::Value* Find(const Json::Value& parent, const char* key)
{
    return parent.find(key, key + std::strlen(key));
}

void ReportWrongType(const std::string& path, Json::ArrayIndex index, const std::string& key,
                     const char* expected)
{
    std::printf("GameStateManager: \"%s\" entry %u: \"%s\" is not %s; skipped\n", path.c_str(), index,
                key.c_str(), expected);
}

/// Applies one state-file entry to a freshly created object. Values of the wrong JSON type, and numbers
/// outside the sane range of what they set, are reported (file, entry, key) and skipped, so the type's
/// default stands and one bad value never costs the rest of the level.
class EntryReader
{
public:
    EntryReader(const std::string& path_, Json::ArrayIndex index_, const Json::Value& entry_,
                GameObject& object_)
        : path(path_), index(index_), entry(entry_), object(object_)
    {
    }

    void ReadAll()
    {
        ReadPosition();
        ReadRotation();
        ReadScale();
        ReadCollider();
        ReadComponentFiles();
        ReadVariables();
        ReadGravity();
    }

private:
    void WrongType(const std::string& key, const char* expected) const
    {
        ReportWrongType(path, index, key, expected);
    }

    /// Reports `value` as outside `range`.
    void OutOfRange(const std::string& label, const ContentRanges::Range& range, double value) const
    {
        char given[32];
        std::snprintf(given, sizeof given, "%g", value);
        WrongType(label, (ContentRanges::Describe(range) + " (it is " + given + ")").c_str());
    }

    /// The object member `key` of `parent`, or null when absent or (reported) of another type.
    const Json::Value* FindObject(const Json::Value& parent, const char* key, const std::string& label) const
    {
        const Json::Value* value = Find(parent, key);
        if (value && !value->isObject())
        {
            WrongType(label, "an object");
            return nullptr;
        }
        return value;
    }

    /// Replaces `target` by the number `parent[key]` when present; reports any other type, a number that
    /// is not finite as a float (1e39), which would carry the object out of the world for good, and one
    /// outside `range`.
    void ReadNumber(const Json::Value& parent, const char* key, const std::string& label, float& target,
                    const ContentRanges::Range& range) const
    {
        const Json::Value* value = Find(parent, key);
        if (value)
        {
            ReadNumberValue(*value, label, target, range);
        }
    }

    /// `ReadNumber` for a value already found; true when `target` took it.
    bool ReadNumberValue(const Json::Value& value, const std::string& label, float& target,
                         const ContentRanges::Range& range) const
    {
        if (!value.isNumeric() || value.isBool())
        {
            WrongType(label, "a number");
            return false;
        }
        float number = 0.0f;
        if (!JsonRead::FiniteFloat(value, number))
        {
            WrongType(label, "a finite number");
            return false;
        }
        if (!ContentRanges::Within(number, range))
        {
            OutOfRange(label, range, value.asDouble());
            return false;
        }
        target = number;
        return true;
    }

    /// Reads {"x", "y"} into `x` and `y`, keeping what is absent, of the wrong type or out of `range`; false
    /// when absent.
    bool ReadPair(const Json::Value& parent, const char* key, const std::string& label, float& x, float& y,
                  const ContentRanges::Range& range) const
    {
        const Json::Value* pair = FindObject(parent, key, label);
        if (!pair)
        {
            return false;
        }
        ReadNumber(*pair, "x", label + ".x", x, range);
        ReadNumber(*pair, "y", label + ".y", y, range);
        return true;
    }

    void ReadPosition() const
    {
        Components::Transform* transform = GetTransform(&object);
        const Json::Value* position = FindObject(entry, "position", "position");
        if (!transform || !position || position->empty())
        {
            return;
        }
        glm::vec3 point = transform->GetPosition();
        ReadPair(entry, "position", "position", point.x, point.y, ContentRanges::PositionRange());
        transform->SetPosition(point.x, point.y);
        object.PlacedByState(point.x, point.y);
    }

    void ReadRotation() const
    {
        Components::Transform* transform = GetTransform(&object);
        float degrees = transform ? transform->GetRotation() : 0.0f;
        if (transform && Find(entry, "rotation"))
        {
            ReadNumber(entry, "rotation", "rotation", degrees, ContentRanges::RotationRange());
            transform->SetRotation(degrees);
        }
    }

    void ReadScale() const
    {
        Components::Transform* transform = GetTransform(&object);
        if (!transform)
        {
            return;
        }
        glm::vec3 scale = transform->GetScale();
        if (ReadPair(entry, "scale", "scale", scale.x, scale.y, ContentRanges::ScaleRange(object.name)))
        {
            transform->SetScale(scale.x, scale.y);
        }
    }

    void ReadCollider() const
    {
        Components::Collider* collider = GetCollider(&object);
        const Json::Value* box = collider ? FindObject(entry, "Collider", "Collider") : nullptr;
        if (!box)
        {
            return;
        }
        float x = 0.0f;
        float y = 0.0f;
        if (ReadPair(*box, "offset", "Collider.offset", x, y, ContentRanges::ColliderOffsetRange()))
        {
            collider->SetOffset(x, y);
        }
        // Read as any finite number first: a negative size has a message of its own.
        const ContentRanges::Range finite{-std::numeric_limits<float>::max(),
                                          std::numeric_limits<float>::max()};
        float width = collider->GetWidth();
        float height = collider->GetHeight();
        if (ReadPair(*box, "size", "Collider.size", width, height, finite))
        {
            collider->SetWidth(SaneSize(width, collider->GetWidth(), "Collider.size.x"));
            collider->SetHeight(SaneSize(height, collider->GetHeight(), "Collider.size.y"));
        }
    }

    /// `size`, or `kept` (reported) when it is negative, where a box inside out overlaps nothing it should,
    /// or beyond the sane range.
    float SaneSize(float size, float kept, const std::string& label) const
    {
        if (size < 0.0f)
        {
            WrongType(label, "zero or more");
            return kept;
        }
        const ContentRanges::Range range = ContentRanges::ColliderSizeRange();
        if (!ContentRanges::Within(size, range))
        {
            OutOfRange(label, range, static_cast<double>(size));
            return kept;
        }
        return size;
    }

    /// The files the entry names for the object's components (its "model").
    void ReadComponentFiles() const
    {
        for (const auto& [typeId, component] : object.GetComponents())
        {
            const char* key = component->FileKey();
            const Json::Value* name = key ? Find(entry, key) : nullptr;
            if (!name)
            {
                continue;
            }
            if (!name->isString())
            {
                WrongType(key, "a string");
                continue;
            }
            component->LoadFile(name->asString());
        }
    }

    void ReadVariables() const
    {
        const Json::Value* variables = FindObject(entry, "variables", "variables");
        if (!variables)
        {
            return;
        }
        for (const std::string& key : variables->getMemberNames())
        {
            const Json::Value& value = (*variables)[key];
            if (const ContentRanges::Variable* known = ContentRanges::FindVariable(object.name, key))
            {
                ReadKnownVariable(*known, value);
            }
            else if (value.isString())
            {
                object.GetString(key) = value.asString();
            }
            else if (value.isConvertibleTo(Json::realValue))
            {
                const float number = value.asFloat(); // null and bools read as 0 and 1
                if (std::isfinite(number))
                {
                    object.GetFloat(key) = number;
                }
                else
                {
                    WrongType("variables." + key, "a finite number");
                }
            }
            else
            {
                WrongType("variables." + key, "a number or a string");
            }
        }
    }

    /// A variable the game reads: only its own kind of value, within its range, replaces the default.
    void ReadKnownVariable(const ContentRanges::Variable& variable, const Json::Value& value) const
    {
        const std::string label = std::string("variables.") + variable.key;
        if (variable.kind == ContentRanges::Kind::Number)
        {
            float number = 0.0f;
            if (ReadNumberValue(value, label, number, variable.range))
            {
                object.GetFloat(variable.key) = number;
            }
            return;
        }
        if (!value.isString())
        {
            WrongType(label, "a string");
            return;
        }
        object.GetString(variable.key) = value.asString();
    }

    void ReadGravity() const
    {
        Components::Physics* physics = GetPhysics(&object);
        const Json::Value* gravity = Find(entry, "gravity");
        if (!physics || !gravity)
        {
            return;
        }
        if (!gravity->isBool())
        {
            WrongType("gravity", "a bool");
            return;
        }
        physics->SetGravity(gravity->asBool());
    }

    const std::string& path;
    Json::ArrayIndex index;
    const Json::Value& entry;
    GameObject& object;
};

/// Whether `value` must be written: it differs from the file's usual value, or from the type's own default,
/// which a reader keeps for an absent member (a type 20 wide set to 1 must say so).
bool Differs(float value, float usual, float typeDefault)
{
    return value != usual || value != typeDefault;
}

/// {"x": x, "y": y} holding only the members that `Differs` asks for.
Json::Value PairUnless(float x, float y, float usual, float defaultX, float defaultY)
{
    Json::Value pair(Json::objectValue);
    if (Differs(x, usual, defaultX))
    {
        pair["x"] = static_cast<double>(x);
    }
    if (Differs(y, usual, defaultY))
    {
        pair["y"] = static_cast<double>(y);
    }
    return pair;
}

/// The state-file entry of `object`: its type name and only what differs from its type's defaults.
Json::Value EntryOf(const GameObject& object)
{
    // Without a registered type the file's usual values stand in for the defaults.
    const GameObject* type = ArchetypeRegistry::Get()->Find(object.name);
    Json::Value entry(Json::objectValue);
    entry["name"] = object.name;
    if (const Components::Transform* transform = GetTransform(&object))
    {
        const Components::Transform* usual = type ? GetTransform(type) : nullptr;
        const glm::vec3 position = transform->GetPosition();
        const glm::vec3 scale = transform->GetScale();
        const glm::vec3 defaultPosition = usual ? usual->GetPosition() : glm::vec3(0.0f);
        const glm::vec3 defaultScale = usual ? usual->GetScale() : glm::vec3(1.0f);
        entry["position"] = PairUnless(position.x, position.y, 0.0f, defaultPosition.x, defaultPosition.y);
        entry["scale"] = PairUnless(scale.x, scale.y, 1.0f, defaultScale.x, defaultScale.y);
        if (Differs(transform->GetRotation(), 0.0f, usual ? usual->GetRotation() : 0.0f))
        {
            entry["rotation"] = static_cast<double>(transform->GetRotation());
        }
    }
    if (const Components::Collider* collider = GetCollider(&object))
    {
        const Components::Collider* usual = type ? GetCollider(type) : nullptr;
        // A present "offset" is read with 0 for an absent member, so 0 is the only default that counts.
        entry["Collider"]["offset"] =
            PairUnless(collider->GetOffset().x, collider->GetOffset().y, 0.0f, 0.0f, 0.0f);
        entry["Collider"]["size"] =
            PairUnless(collider->GetWidth(), collider->GetHeight(), 1.0f, usual ? usual->GetWidth() : 1.0f,
                       usual ? usual->GetHeight() : 1.0f);
    }
    for (const auto& [typeId, component] : object.GetComponents())
    {
        if (const char* key = component->FileKey(); key && !component->SavedFileName().empty())
        {
            entry[key] = component->SavedFileName();
        }
    }
    if (!object.floats.empty() || !object.strings.empty())
    {
        Json::Value& variables = entry["variables"] = Json::Value(Json::objectValue);
        for (const auto& [key, value] : object.floats)
        {
            variables[key] = static_cast<double>(value);
        }
        for (const auto& [key, value] : object.strings)
        {
            variables[key] = value;
        }
    }
    if (const Components::Physics* physics = GetPhysics(&object))
    {
        entry["gravity"] = physics->GetGravity();
    }
    return entry;
}

/// True when `value` holds a number a float cannot (a file may: 1e39), which loading replaced by a default.
bool HoldsNonFloat(const Json::Value& value)
{
    if (value.isNumeric())
    {
        return !std::isfinite(static_cast<float>(value.asDouble()));
    }
    for (const Json::Value& member : value)
    {
        if ((member.isObject() || member.isArray() || member.isNumeric()) && HoldsNonFloat(member))
        {
            return true;
        }
    }
    return false;
}

/// `entry` without the members holding a number no float can: loading reported each and kept the default,
/// as it does for an absent member. No entry field is an array, so loading passes arrays by and one holding
/// such a number goes whole.
Json::Value AsLoadingReadIt(const Json::Value& entry, const GameObject& object)
{
    if (!HoldsNonFloat(entry))
    {
        return entry;
    }
    Json::Value kept = entry;
    std::vector<Json::Value*> pending{&kept};
    while (!pending.empty())
    {
        Json::Value* value = pending.back();
        pending.pop_back();
        if (value->isArray())
        {
            return EntryOf(object);
        }
        for (const std::string& key : value->getMemberNames())
        {
            Json::Value& member = (*value)[key];
            if ((member.isNumeric() || member.isArray()) && HoldsNonFloat(member))
            {
                value->removeMember(key);
            }
            else if (member.isObject() && HoldsNonFloat(member))
            {
                pending.push_back(&member);
            }
        }
    }
    return kept;
}

/// One entry of a level document: the live object it stands for (null when none) and the entry of the loaded
/// file it comes from (-1 when none).
struct WrittenEntry
{
    GameObject* object = nullptr;
    std::int32_t fileEntry = -1;
};

/// The level `GameStateManager::Document` describes, from the loaded `file`, the entries deleted and the
/// designer's edits kept per object id.
Json::Value LevelDocument(const JsonFile& file, const std::set<std::int32_t>& deleted,
                          const std::map<std::int32_t, Json::Value>& authoredEdits,
                          std::vector<WrittenEntry>* written)
{
    const Json::Value* found = file.root.isObject() ? Find(file.root, "GameObjects") : nullptr;
    const Json::Value empty(Json::arrayValue);
    const Json::Value& loaded = found && found->isArray() ? *found : empty;
    const auto entryOf = [&loaded](const GameObject& object)
    { return object.levelEntry >= 0 && static_cast<Json::ArrayIndex>(object.levelEntry) < loaded.size(); };

    std::vector<bool> live(loaded.size(), false);
    for (const GameObject* object : GameObjectManager::Get()->Objects())
    {
        if (object && object->saved && entryOf(*object))
        {
            live[static_cast<std::size_t>(object->levelEntry)] = true;
        }
    }
    Json::Value document(Json::objectValue);
    Json::Value& list = document["GameObjects"] = Json::Value(Json::arrayValue);
    const auto append = [&list, written](const Json::Value& entry, GameObject* object, std::int32_t fileEntry)
    {
        list.append(entry);
        if (written)
        {
            written->push_back({object, fileEntry});
        }
    };
    // Entries whose objects the game removed (a collected item, a beaten enemy) are still the level's.
    Json::ArrayIndex next = 0;
    const auto keepRemovedUpTo = [&](Json::ArrayIndex end)
    {
        for (; next < end; ++next)
        {
            if (!live[next] && !deleted.count(static_cast<std::int32_t>(next)))
            {
                append(loaded[next], nullptr, static_cast<std::int32_t>(next));
            }
        }
    };
    for (GameObject* object : GameObjectManager::Get()->Objects())
    {
        if (!object || !object->saved)
        {
            continue;
        }
        const bool fromFile = entryOf(*object);
        if (fromFile)
        {
            const auto entry = static_cast<Json::ArrayIndex>(object->levelEntry);
            keepRemovedUpTo(entry);
            next = std::max(next, entry + 1);
        }
        const std::int32_t fileEntry = fromFile ? object->levelEntry : -1;
        if (fromFile && !object->edited)
        {
            append(AsLoadingReadIt(loaded[static_cast<Json::ArrayIndex>(fileEntry)], *object), object,
                   fileEntry);
            continue;
        }
        // An edited or new object as the designer left it, not as the game has moved it since.
        const auto kept = authoredEdits.find(object->id);
        append(kept != authoredEdits.end() ? kept->second : EntryOf(*object), object, fileEntry);
    }
    keepRemovedUpTo(loaded.size());
    return document;
}

} // namespace

GameStateManager* GameStateManager::Get()
{
    return Singleton<GameStateManager>::Get();
}

void GameStateManager::Destroy()
{
    Singleton<GameStateManager>::Destroy();
}

GameStateManager::~GameStateManager()
{
    EventManager::Get().ClearQueue();
    if (GameObjectManager::Exists())
    {
        GameObjectManager::Get()->Clear();
    }
}

void GameStateManager::SetFolder(const std::string& path)
{
    folder = path;
    if (!folder.empty() && folder.back() != '/')
    {
        folder += '/';
    }
}

std::string GameStateManager::NameProblem(const std::string& name)
{
    if (name.empty())
    {
        return "";
    }
    if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
    {
        return "it is an absolute path";
    }
    std::size_t start = 0;
    while (start <= name.size())
    {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.compare(start, end - start, "..") == 0)
        {
            return "it climbs out of the game state folder";
        }
        start = end + 1;
    }
    return "";
}

bool GameStateManager::Refused(const std::string& name) const
{
    const std::string problem = NameProblem(name);
    if (!problem.empty())
    {
        std::printf("GameStateManager: refused game state \"%s\": %s\n", name.c_str(), problem.c_str());
    }
    return !problem.empty();
}

bool GameStateManager::ChangeState(const std::string& name)
{
    if (name.empty() || name == current || Refused(name))
    {
        return false;
    }
    if (changeHook && !changeHook(name, reloading))
    {
        return false;
    }
    previous = current;
    current = name;
    EventManager::Get().ClearQueue();
    GameObjectManager::Get()->Clear();
    deletedEntries.clear();
    authoredEdits.clear();
    if (file.Load(PathOf(name)) != 0)
    {
        std::printf("GameStateManager: cannot open \"%s\"; the world stays empty\n", file.Path().c_str());
        return true;
    }
    LoadObjects(file);
    return true;
}

bool GameStateManager::LoadObjectsFrom(const std::string& path, std::string* problem)
{
    const JsonFile document(path);
    // Checked before the world is cleared: a copy that would load only in part must not replace the level.
    const std::string reason = WholeDocumentProblem(document);
    if (!reason.empty())
    {
        std::printf("GameStateManager: cannot read \"%s\": %s; the world is unchanged\n", path.c_str(),
                    reason.c_str());
        if (problem)
        {
            *problem = reason;
        }
        return false;
    }
    EventManager::Get().ClearQueue();
    GameObjectManager::Get()->Clear();
    authoredEdits.clear();
    LoadObjects(document);
    // Restored work replaces the level whole: saved as the copy had it, none of the file's entries kept.
    for (GameObject* object : GameObjectManager::Get()->Objects())
    {
        if (object)
        {
            object->levelEntry = -1;
            object->edited = true;
            KeepAuthored(*object);
        }
    }
    const Json::Value* entries = file.root.isObject() ? Find(file.root, "GameObjects") : nullptr;
    for (Json::ArrayIndex i = 0; entries && entries->isArray() && i < entries->size(); ++i)
    {
        deletedEntries.insert(static_cast<std::int32_t>(i));
    }
    return true;
}

void GameStateManager::LoadObjects(const JsonFile& document)
{
    const ParseMemo::Scope memo; // each mesh and model file is read once per load
    try
    {
        ReadObjects(document);
    }
    catch (const Json::Exception& error)
    {
        // Every read is type-checked first; this only guards against what the checks missed.
        std::printf("GameStateManager: \"%s\": %s\n", document.Path().c_str(), error.what());
    }
}

void GameStateManager::ReadObjects(const JsonFile& document)
{
    const std::string& path = document.Path();
    if (!document.ParseError().empty())
    {
        std::printf("GameStateManager: \"%s\" does not parse: %s\n", path.c_str(),
                    document.ParseError().c_str());
        return;
    }
    if (!document.root.isObject())
    {
        std::printf("GameStateManager: \"%s\" is not a JSON object; nothing loaded\n", path.c_str());
        return;
    }
    const Json::Value* list = Find(document.root, "GameObjects");
    if (list && !list->isArray())
    {
        std::printf("GameStateManager: \"%s\": \"GameObjects\" is not an array; nothing loaded\n",
                    path.c_str());
        return;
    }
    const Json::ArrayIndex count = list ? list->size() : 0;
    for (Json::ArrayIndex i = 0; i < count; ++i)
    {
        const Json::Value& entry = (*list)[i];
        if (!entry.isObject())
        {
            std::printf("GameStateManager: \"%s\" entry %u is not an object; skipped\n", path.c_str(), i);
            continue;
        }
        const Json::Value* name = Find(entry, "name");
        const bool named = name && name->isString();
        if (name && !named)
        {
            ReportWrongType(path, i, "name", "a string");
        }
        GameObject* object = GameObjectManager::Get()->AddByName(named ? name->asString() : "");
        if (!object)
        {
            Trace::Write("GameStateManager: \"%s\" entry %u: unknown type \"%s\"; loading stops here\n",
                         path.c_str(), i, named ? name->asCString() : "");
            return;
        }
        EntryReader(path, i, entry, *object).ReadAll();
        object->levelEntry = static_cast<std::int32_t>(i);
    }
    if (loadedHook)
    {
        loadedHook();
    }
}

bool GameStateManager::Reset()
{
    const std::string name = current;
    const std::string before = previous;
    current.clear();
    reloading = true;
    const bool reloaded = ChangeState(name);
    reloading = false;
    current = name;
    previous = before;
    return reloaded;
}

Json::Value GameStateManager::EntryFor(const GameObject& object)
{
    return EntryOf(object);
}

void GameStateManager::ApplyEntry(const Json::Value& entry, GameObject& object, const std::string& source)
{
    EntryReader(source, 0, entry, object).ReadAll();
}

std::string GameStateManager::WholeDocumentProblem(const JsonFile& document)
{
    if (document.root.isNull())
    {
        return document.ParseError().empty() ? "it cannot be opened" : document.ParseError();
    }
    if (!document.root.isObject())
    {
        return "it is not a JSON object";
    }
    const Json::Value* list = Find(document.root, "GameObjects");
    if (!list || !list->isArray())
    {
        return list ? "\"GameObjects\" is not an array" : "it has no \"GameObjects\"";
    }
    for (Json::ArrayIndex i = 0; i < list->size(); ++i)
    {
        const Json::Value& entry = (*list)[i];
        const Json::Value* name = entry.isObject() ? Find(entry, "name") : nullptr;
        if (!entry.isObject())
        {
            return "entry " + std::to_string(i) + " is not an object";
        }
        if (!name || !name->isString() || !ArchetypeRegistry::Get()->Find(name->asString()))
        {
            return "entry " + std::to_string(i) + " is of no known type" +
                   (name && name->isString() ? " (\"" + name->asString() + "\")" : std::string());
        }
    }
    return "";
}

Json::Value GameStateManager::Document(std::vector<GameObject*>* written)
{
    const GameStateManager* states = Singleton<GameStateManager>::Find();
    const std::set<std::int32_t> none;
    const std::map<std::int32_t, Json::Value> noEdits;
    std::vector<WrittenEntry> entries;
    Json::Value document =
        states ? LevelDocument(states->file, states->deletedEntries, states->authoredEdits, &entries)
               : LevelDocument(JsonFile(), none, noEdits, &entries);
    for (const WrittenEntry& entry : entries)
    {
        if (written)
        {
            written->push_back(entry.object);
        }
    }
    return document;
}

void GameStateManager::KeepAuthored(const GameObject& object)
{
    authoredEdits[object.id] = EntryOf(object);
}

void GameStateManager::ResetToAuthored(std::vector<Rebuilt>* rebuilt)
{
    JsonFile authored;
    authored.SetPath(file.Path()); // what the load reports names the level file
    std::vector<WrittenEntry> origins;
    authored.root = LevelDocument(file, deletedEntries, authoredEdits, &origins);
    struct Origin
    {
        std::int32_t id = -1;
        bool edited = false;
    };
    std::vector<Origin> from(origins.size());
    for (std::size_t i = 0; i < origins.size(); ++i)
    {
        if (const GameObject* object = origins[i].object)
        {
            from[i] = {object->id, object->edited || origins[i].fileEntry < 0};
        }
    }
    const Json::Value& entries = authored.root["GameObjects"];
    EventManager::Get().ClearQueue();
    GameObjectManager::Get()->Clear();
    authoredEdits.clear();
    LoadObjects(authored);
    // Each new object takes the place of what it was made from: the same file entry, and an edited one the
    // same authored entry, so the next save writes the same level.
    for (GameObject* object : GameObjectManager::Get()->Objects())
    {
        if (!object || object->levelEntry < 0 ||
            static_cast<std::size_t>(object->levelEntry) >= origins.size())
        {
            continue;
        }
        const auto index = static_cast<std::size_t>(object->levelEntry);
        object->levelEntry = origins[index].fileEntry;
        object->edited = from[index].edited;
        if (object->edited)
        {
            authoredEdits[object->id] = entries[static_cast<Json::ArrayIndex>(index)];
        }
        if (rebuilt && from[index].id >= 0)
        {
            rebuilt->push_back({from[index].id, object});
        }
    }
}

void GameStateManager::EntryDeleted(std::int32_t entry)
{
    if (entry >= 0)
    {
        deletedEntries.insert(entry);
    }
}

bool GameStateManager::Save(const std::string& name, std::string* problem)
{
    if (!name.empty() && Refused(name))
    {
        if (problem)
        {
            *problem = NameProblem(name);
        }
        return false;
    }
    const std::string path = name.empty() ? file.Path() : PathOf(name);
    JsonFile target;
    target.SetPath(path);
    std::vector<WrittenEntry> written;
    target.root = LevelDocument(file, deletedEntries, authoredEdits, &written);
    if (target.Save())
    {
        std::printf("GameStateManager: could not save \"%s\"; the old file is unchanged\n", path.c_str());
        if (problem)
        {
            *problem = target.SaveError();
        }
        return false;
    }
    if (!name.empty())
    {
        previous = current;
        current = name;
    }
    file.Load(path);
    // The file now holds every object as it stands: each is its entry there, edited no more.
    deletedEntries.clear();
    authoredEdits.clear();
    for (std::size_t i = 0; i < written.size(); ++i)
    {
        if (written[i].object)
        {
            written[i].object->levelEntry = static_cast<std::int32_t>(i);
            written[i].object->edited = false;
        }
    }
    return true;
}

} // namespace Vantri::Objects
