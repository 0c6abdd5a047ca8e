#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/JsonFile.h"

namespace Vantri::Objects
{

class GameObject;

/// Switches between game states (levels and screens stored as JSON files), reloads the current one and
/// writes the live objects back into a file for the editor.
class GameStateManager
{
public:
    /// Runs after a state has loaded completely (the camera goes back to its start view).
    using LoadedHook = void (*)();
    /// Asked before every switch to a state or reload of one, with the state's name and whether it is a
    /// reload; false holds the switch (the editor asks about unsaved work first and switches itself later).
    using ChangeHook = bool (*)(const std::string& name, bool reload);

    /// The process-wide manager, created on first use.
    static GameStateManager* Get();
    /// Destroys the process-wide manager (teardown), which empties the world.
    static void Destroy();

    /// No state loaded yet; files under "./Assets/GameStates/".
    GameStateManager() = default;
    /// Drops every queued event and deletes every live object.
    ~GameStateManager();
    GameStateManager(const GameStateManager&) = delete;
    GameStateManager& operator=(const GameStateManager&) = delete;

    /// Replaces the world with the objects of state `name`. An empty name or the current name does
    /// nothing; an absolute name or one with a ".." component is refused with a message. False when
    /// nothing was switched (such a name, or the change hook held the switch).
    bool ChangeState(const std::string& name);
    /// Reloads the current state from its file; the previous state's name is kept. False when the change
    /// hook held the reload.
    bool Reset();
    /// Replaces the world with the objects of the state document at `path` (a recovery copy), keeping the
    /// current state's name and the file saves go to. False (world untouched, the reason printed and given
    /// in `problem` when not null) when it cannot be read or would not load whole: it is not a JSON object,
    /// has no "GameObjects" array, or holds an entry that is not an object of a known type.
    bool LoadObjectsFrom(const std::string& path, std::string* problem = nullptr);
    /// The level as `Save` writes it: each entry of the loaded file as written there, unless the designer
    /// deleted its object (left out) or edited it (then from the live object), and each live object made
    /// since (saved flag set) from its live state, in the world's order. What the running game did (moved,
    /// removed, changed objects) never reaches the file. `written` (when not null) gets, per entry written,
    /// the live object it stands for, or null.
    static Json::Value Document(std::vector<GameObject*>* written = nullptr);
    /// The designer deleted the object loaded from entry `entry` of the level file: saves leave it out.
    void EntryDeleted(std::int32_t entry);
    /// `object` now holds the designer's work: saves write it as it stands at this call, whatever the running
    /// game does to it afterwards (until the next call, a save or a load).
    void KeepAuthored(const GameObject& object);
    /// A live object of the world before `ResetToAuthored` and the one that stands for it after.
    struct Rebuilt
    {
        std::int32_t oldId = 0;
        GameObject* object = nullptr;
    };
    /// Replaces the world with the authored level (what `Document` gives: the file and the designer's unsaved
    /// edits, never what the game did), keeping the file saves go to and what is unsaved. No question is
    /// asked: nothing is lost. `rebuilt` (when not null) gets each new object made from a live one.
    void ResetToAuthored(std::vector<Rebuilt>* rebuilt = nullptr);
    /// Writes every live object whose `saved` flag is set into the file of state `name` (empty: the file last
    /// read or written), which becomes the current state. Returns true when the file was written; on failure
    /// says so, gives the reason in `problem` (when not null) and changes nothing, the old file included.
    bool Save(const std::string& name = "", std::string* problem = nullptr);

    /// The state last switched to or saved under a new name; empty before the first.
    const std::string& Current() const { return current; }
    /// What `Current` held before the last switch or save under a new name.
    const std::string& Previous() const { return previous; }
    /// The document last read or written.
    const JsonFile& File() const { return file; }

    /// The folder state files live in, ending in a slash ("./Assets/GameStates/" by default).
    const std::string& Folder() const { return folder; }
    /// Moves the state files elsewhere (tests use a temporary folder).
    void SetFolder(const std::string& path);
    /// Installs the step run after each complete load; null runs nothing.
    void SetLoadedHook(LoadedHook hook) { loadedHook = hook; }
    /// Installs the one question asked before every switch or reload, for every manager; null asks nothing.
    static void SetChangeHook(ChangeHook hook) { changeHook = hook; }

    /// The state-file entry of `object`: its type name and only what differs from its type's defaults.
    static Json::Value EntryFor(const GameObject& object);
    /// Applies a state-file entry to a fresh object of its type, as loading a state does; values of the wrong
    /// type are reported against `source` and skipped.
    static void ApplyEntry(const Json::Value& entry, GameObject& object, const std::string& source);

    /// The file path of state `name`.
    std::string PathOf(const std::string& name) const { return folder + name + ".json"; }
    /// Empty when `name` stays inside the state folder, otherwise why it does not.
    static std::string NameProblem(const std::string& name);

private:
    bool Refused(const std::string& name) const;
    /// Why `document` would not load whole, empty when it would.
    static std::string WholeDocumentProblem(const JsonFile& document);
    /// Reads the objects of `document` into the world, a damaged one as far as it goes.
    void LoadObjects(const JsonFile& document);
    void ReadObjects(const JsonFile& document);

    std::string current;
    JsonFile file;
    /// Entries of `file` whose objects the designer deleted.
    std::set<std::int32_t> deletedEntries;
    /// Per live object id: its entry as the designer last left it (see `KeepAuthored`).
    std::map<std::int32_t, Json::Value> authoredEdits;
    std::string previous;
    std::string folder = "./Assets/GameStates/";
    LoadedHook loadedHook = nullptr;
    bool reloading = false;
    static inline ChangeHook changeHook = nullptr;
};

} // namespace Vantri::Objects
