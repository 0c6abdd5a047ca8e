#pragma once
#include <string>

#include <json/value.h>

#include "engine/Events.h"

namespace Vantri
{

namespace Objects
{
class Fox;
}

/// Arrow-key sequences walked through the graph in "./Assets/Transformations.json"; a node with a
/// "TRANSFORM" turns the registered player into that form.
class TransformationGraph
{
public:
    /// The graph, loaded from its file on first use.
    static TransformationGraph* Get();
    /// The graph if one exists, else null; never creates one.
    static TransformationGraph* Find();
    /// Frees the graph (teardown); the next `Get` loads it again.
    static void Destroy();

    /// Loads the graph from `path` and starts listening for keys and controller input.
    explicit TransformationGraph(const std::string& path = "./Assets/Transformations.json");
    ~TransformationGraph();
    TransformationGraph(const TransformationGraph&) = delete;
    TransformationGraph& operator=(const TransformationGraph&) = delete;

    /// Once a frame: God Mode, then one step of the cursor on last frame's presses.
    void Update();
    /// Turns the registered player into the form of `node`.
    void ApplyNode(const Json::Value& node);

    /// The cursor's node (null or empty after a broken sequence).
    const Json::Value& Cursor() const { return cursor; }
    /// Directions taken since the last reset, e.g. "UP LEFT ".
    const std::string& Trail() const { return trail; }

    /// The registered player, or null; not owned. Set by the player, cleared when the level is cleared.
    Objects::Fox* player = nullptr;
    /// Scale x of the fox, bear, bunny and dragon forms (the root's "UP", "RIGHT", "LEFT", "DRAGON").
    float formScales[4] = {1.0f, 1.0f, 1.0f, 1.0f};

private:
    static void OnKeys(void* self, BaseEvent* event);
    static void OnController(void* self, BaseEvent* event);
    bool DirectionPressed(int action) const;
    void ApplyGodMode();
    void ResetCursorAfterFall();
    /// The file's "DEFAULTNODE", or null (reported) when the file is missing, broken or lacks it.
    Json::Value ReadRoot() const;
    /// Reports and removes every form node under `node` (named `where`) that a player could not use.
    void CheckNode(Json::Value& node, const std::string& where) const;

    std::string path;
    Json::Value root;
    Json::Value cursor;
    KeyEvent lastKeys;
    ControllerEvent lastController;
    std::string trail;
    bool trailCleared = false;
};

} // namespace Vantri
