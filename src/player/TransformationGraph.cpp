/*
 * Reads a tree of form nodes from a JSON file, checks it once, and walks a cursor through it by
 * direction presses until a node with a form is reached, whose values are then written to the
 * player's components. The event callbacks store the latest key and controller state, and Update
 * reads it to move the cursor by at most one direction per call. A step into a missing child
 * leaves the cursor empty, and the next Update returns it to the root. God Mode bypasses the
 * presses and picks the dragon or the "UP" form itself. Nothing is applied until the player
 * pointer has been set from outside.
 */
#include "player/TransformationGraph.h"

#include "engine/Singleton.h"

#include <cstdio>

#include <json/writer.h>

#include "audio/AudioManager.h"
#include "audio/Effects.h"
#include "engine/EventManager.h"
#include "engine/JsonFile.h"
#include "engine/JsonRead.h"
#include "engine/Trace.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/GameSession.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "player/ControlBindings.h"
#include "player/Fox.h"
#include "player/Transformation.h"

namespace Vantri
{

namespace
{

/// JSON null, or an object or array without members.
bool IsEmptyNode(const Json::Value& node)
{
    // A number or a string does not count as empty, so a "TRANSFORM" of such a type still goes on
    // to RequireObject.
    return node.empty();
}

/// A node's child, or null when the node is not an object (a broken file never throws here).
Json::Value Child(const Json::Value& node, const char* name)
{
    // The child is returned as a copy, which lets Update assign a child of the cursor to the
    // cursor itself. A missing name gives null as well.
    return node.isObject() ? node.get(name, Json::Value()) : Json::Value();
}

/// Effect table index of the form's transform sound, or -1.
int TransformSound(int form)
{
    // The dragon shares the bear's sound. FormValues lets through only forms 1 to 4, so ApplyNode
    // does not reach the default case.
    switch (form)
    {
    case Transformation::Fox:
        return Effects::TransformFox;
    case Transformation::Bear:
    case Transformation::Dragon:
        return Effects::TransformBear;
    case Transformation::Bunny:
        return Effects::TransformBunny;
    default:
        return -1;
    }
}

/// The value of `key` as text for a message.
std::string Shown(const Json::Value& t, const char* key)
{
    Json::StreamWriterBuilder builder;
    // Without indentation the writer puts the whole value on one line, so it fits inside a
    // message.
    builder["indentation"] = "";
    return Json::writeString(builder, t.get(key, Json::Value()));
}

/// Throws `WrongType` naming `key` and its value unless `valid`.
void Require(bool valid, const Json::Value& t, const char* key, const char* expected)
{
    if (!valid)
    {
        throw JsonRead::WrongType(std::string("\"") + key + "\" is " + Shown(t, key) + ", not " + expected);
    }
}

/// The form node's values, read and checked before anything on the player changes so a bad file changes
/// nothing. A player the physics step would skip (a collider type outside 1..8), shrink to nothing (a scale
/// of 0) or turn inside out (a negative size) would be stuck for good, so those values are refused too.
struct FormValues
{
    std::string model;
    float maxSpeed, jumpSpeed, scaleX, scaleY, width, height, offsetX, offsetY;
    int form, colliderType;

    explicit FormValues(const Json::Value& t)
        : model(JsonRead::String(t, "MODEL")), maxSpeed(JsonRead::Float(t, "MAXSPEED")),
          jumpSpeed(JsonRead::Float(t, "JUMPSPEED")), scaleX(JsonRead::Float(t, "SCALEX")),
          scaleY(JsonRead::Float(t, "SCALEY")), width(JsonRead::Float(t, "COLLIDERWIDTH")),
          height(JsonRead::Float(t, "COLLIDERHEIGHT")), offsetX(JsonRead::Float(t, "COLLIDEROFFSETX")),
          offsetY(JsonRead::Float(t, "COLLIDEROFFSETY")), form(JsonRead::Int(t, "TRANSFORMATION")),
          colliderType(JsonRead::Int(t, "COLLIDERTYPE"))
    {
        // The range checks run after every value has been read, so a value of the wrong type is
        // reported ahead of one out of range.
        Require(form >= Transformation::Fox && form <= Transformation::Dragon, t, "TRANSFORMATION",
                "a form 1 to 4");
        Require(colliderType >= Objects::Components::BoxType &&
                    colliderType <= Objects::Components::PickupType,
                t, "COLLIDERTYPE", "a collision type 1 to 8");
        Require(scaleX != 0.0f, t, "SCALEX", "a scale other than 0");
        Require(scaleY != 0.0f, t, "SCALEY", "a scale other than 0");
        Require(width >= 0.0f, t, "COLLIDERWIDTH", "a size of 0 or more");
        Require(height >= 0.0f, t, "COLLIDERHEIGHT", "a size of 0 or more");
    }
};

/// The child names a node may lead on to.
constexpr const char* childNames[] = {"UP", "DOWN", "LEFT", "RIGHT", "DRAGON"};

} // namespace

TransformationGraph* TransformationGraph::Get()
{
    return Singleton<TransformationGraph>::Get();
}

TransformationGraph* TransformationGraph::Find()
{
    return Singleton<TransformationGraph>::Find();
}

void TransformationGraph::Destroy()
{
    Singleton<TransformationGraph>::Destroy();
}

TransformationGraph::TransformationGraph(const std::string& path_) : path(path_)
{
    root = ReadRoot();
    CheckNode(root, "DEFAULTNODE");
    // The cursor is a copy of the tree, so it is taken after CheckNode; an earlier copy would
    // still hold the nodes removed there.
    cursor = root;
    // The order follows the form numbers less one: "RIGHT" at index 1 is form 2, the bear.
    // Fox::AnimateTurn indexes formScales the same way.
    const char* forms[4] = {"UP", "RIGHT", "LEFT", "DRAGON"};
    for (int i = 0; i < 4; ++i)
    {
        // Form nodes were checked above: a scale still here is a finite number other than 0.
        const Json::Value scale = Child(Child(Child(root, forms[i]), "TRANSFORM"), "SCALEX");
        // A form that is absent or was removed keeps its default scale of 1.
        if (scale.isNumeric())
        {
            formScales[i] = scale.asFloat();
        }
    }
    EventManager::Get().Subscribe<KeyEvent>(this, OnKeys);
    EventManager::Get().Subscribe<ControllerEvent>(this, OnController);
}

Json::Value TransformationGraph::ReadRoot() const
{
    JsonFile file;
    std::string problem;
    // Each test relies on the ones before it: members may be looked up only once the root is known
    // to be an object.
    if (file.Load(path) != 0)
    {
        problem = "cannot be opened";
    }
    else if (!file.ParseError().empty())
    {
        problem = "does not parse: " + file.ParseError();
    }
    else if (!file.root.isObject())
    {
        problem = "is not a JSON object";
    }
    else if (!file.root.isMember("DEFAULTNODE"))
    {
        problem = "has no \"DEFAULTNODE\"";
    }
    else if (!file.root["DEFAULTNODE"].isObject())
    {
        problem = "has a \"DEFAULTNODE\" that is not an object";
    }
    if (!problem.empty())
    {
        std::printf("%s %s; the fox cannot change form\n", path.c_str(), problem.c_str());
        // With a null root every child lookup gives null too, so the cursor stays empty and no
        // form is applied.
        return Json::Value();
    }
    return file.root["DEFAULTNODE"];
}

// Works depth first and edits the tree in place through references. A node whose form is refused
// is replaced by null together with everything below it, so its children are not checked.
void TransformationGraph::CheckNode(Json::Value& node, const std::string& where) const
{
    if (!node.isObject())
    {
        return;
    }
    const Json::Value& form = node.get("TRANSFORM", Json::Value());
    if (!IsEmptyNode(form))
    {
        try
        {
            JsonRead::RequireObject(form, "TRANSFORM");
            // Built only for the checks in its constructor; the values are read again when the
            // form is applied.
            const FormValues checked(form);
        }
        catch (const JsonRead::WrongType& wrong)
        {
            std::printf("%s: node %s: %s; the node is ignored\n", path.c_str(), where.c_str(), wrong.what());
            node = Json::Value();
            return;
        }
    }
    for (const char* name : childNames)
    {
        // Tested first because the non-const operator[] below would add a null member for a name
        // that is absent.
        if (!node.isMember(name))
        {
            continue;
        }
        Json::Value& child = node[name];
        // Builds the path shown in messages, such as "DEFAULTNODE.UP.LEFT".
        const std::string inner = where + "." + name;
        if (!child.isObject())
        {
            std::printf("%s: node %s is not an object; the node is ignored\n", path.c_str(), inner.c_str());
            child = Json::Value();
            continue;
        }
        CheckNode(child, inner);
    }
}

// The event manager was given a raw pointer to this object, so both subscriptions must end before
// it is gone.
TransformationGraph::~TransformationGraph()
{
    EventManager::Get().Unsubscribe<KeyEvent>(this);
    EventManager::Get().Unsubscribe<ControllerEvent>(this);
}

void TransformationGraph::OnKeys(void* self, BaseEvent* event)
{
    if (const auto* keys = dynamic_cast<KeyEvent*>(event))
    {
        static_cast<TransformationGraph*>(self)->lastKeys.keys = keys->keys;
    }
}

void TransformationGraph::OnController(void* self, BaseEvent* event)
{
    if (const auto* pad = dynamic_cast<ControllerEvent*>(event))
    {
        auto* graph = static_cast<TransformationGraph*>(self);
        graph->lastController.buttons = pad->buttons;
        graph->lastController.axes = pad->axes;
    }
}

// Either device is enough. The answer rests on the last events received and stays the same until
// another one arrives.
bool TransformationGraph::DirectionPressed(int action) const
{
    return lastKeys.IsPressed(ControlBindings::KeyFor(action)) ||
           lastController.IsPressed(ControlBindings::ButtonFor(action));
}

void TransformationGraph::Update()
{
    // A held game does not change form: the editor's arrows pan its camera.
    if (!player || GameSession::Current().GameHeld())
    {
        return;
    }
    // Runs first because it may move the cursor, which the steps below then read.
    ApplyGodMode();

    if (IsEmptyNode(cursor))
    {
        ResetCursorAfterFall();
        return;
    }
    // A direction taken in one call is applied in the next. The cursor then returns to the root,
    // so children of a node that has a form are not reached by presses.
    if (!IsEmptyNode(Child(cursor, "TRANSFORM")))
    {
        // ApplyNode receives the cursor by reference, so the cursor may be reset only afterwards.
        ApplyNode(cursor);
        cursor = root;
        Trace::Write("TRANSFORMING..\n");
        trail.clear();
        trailCleared = false;
        return;
    }

    // The order settles ties: with up and left both pressed, "UP" is taken and the loop ends.
    const struct
    {
        int action;
        const char* name;
    } directions[] = {
        {TransformUp, "UP"}, {TransformDown, "DOWN"}, {TransformLeft, "LEFT"}, {TransformRight, "RIGHT"}};
    for (const auto& direction : directions)
    {
        if (DirectionPressed(direction.action))
        {
            cursor = Child(cursor, direction.name);
            trail += std::string(direction.name) + " ";
            Trace::Write("%s\n", trail.c_str());
            return;
        }
    }
}

// Compares the setting with the present form, so a form is applied only when the two disagree. A
// dragon without God Mode is likewise sent to the "UP" form.
void TransformationGraph::ApplyGodMode()
{
    const bool godMode = GameSession::Current().godMode;
    const bool isDragon = player->GetTransformation() == Transformation::Dragon;
    if (godMode && !isDragon)
    {
        cursor = Child(root, "DRAGON");
        ApplyNode(cursor);
    }
    else if (!godMode && isDragon)
    {
        cursor = Child(root, "UP");
        ApplyNode(cursor);
    }
}

void TransformationGraph::ResetCursorAfterFall()
{
    cursor = root;
    // With an empty root this method runs on every unheld frame, and the flag keeps the trace
    // message from repeating each time.
    if (trailCleared)
    {
        return;
    }
    trail.clear();
    trailCleared = true;
    Trace::Write("CLEARING..\n");
}

void TransformationGraph::ApplyNode(const Json::Value& node)
{
    // A node ignored at load (or absent) was reported then; God Mode would ask for it every frame.
    if (!player || node.isNull())
    {
        return;
    }
    const Json::Value t = Child(node, "TRANSFORM");
    try
    {
        JsonRead::RequireObject(t, "TRANSFORM");
        // Throws before the first setter below is called, so a refused form leaves the player as
        // it was.
        const FormValues form(t);
        auto* transform = Objects::GetTransform(player);
        auto* collider = Objects::GetCollider(player);
        auto* physics = Objects::GetPhysics(player);
        if (auto* model = Objects::GetModel(player))
        {
            model->Load(form.model);
        }
        player->SetMaxSpeed(form.maxSpeed);
        player->SetJumpSpeed(form.jumpSpeed);
        player->SetTransformation(form.form);
        if (transform && collider)
        {
            // Keep the feet where they were: the collider's bottom moves with the new scale and box.
            const glm::vec3 position = transform->GetPosition();
            // Must be worked out before the setters below replace the old scale and box. At scale
            // 1 with no offsets, going from height 16 to 24 gives 8, and half of that raises the
            // centre by 4.
            const float footing = form.scaleY * (form.height - form.offsetY) -
                                  transform->GetScale().y * (collider->GetHeight() - collider->GetOffset().y);
            transform->SetPosition(position.x, position.y + 0.5f * footing);
            // Lifts the player a further 10 units on top of the footing shift.
            transform->Translate(0.0f, 10.0f);
        }
        if (transform)
        {
            transform->SetScale(form.scaleX, form.scaleY);
        }
        if (collider)
        {
            collider->SetOffset(form.offsetX, form.offsetY);
            collider->SetHeight(form.height);
            collider->SetWidth(form.width);
            collider->SetType(form.colliderType);
        }
        if (physics)
        {
            // Turns gravity back on when the player leaves the dragon form, since Fox::Fly
            // switches it off.
            physics->SetGravity(form.form != Transformation::Dragon);
        }
        AudioManager::PlayEffect(TransformSound(form.form));
    }
    catch (const JsonRead::WrongType& wrong)
    {
        // ApplyNode is public and ApplyGodMode does not look for a "TRANSFORM" first, so a node
        // can arrive here that CheckNode let pass without a form.
        std::printf("%s: a form node is unusable: %s\n", path.c_str(), wrong.what());
    }
}

} // namespace Vantri
