/*
 * Runs the editor's rules for shortcuts, typed rotations, mesh edits and file names on literal
 * input and compares the results. The shortcut, rotation and plain-name tests loop over tables of
 * cases and print the failing input, so a new rule usually means a new row. The mesh tests build a
 * small mesh with an instance in `MeshFixture`, edit it through `MeshEdits` and read vertices,
 * faces, edges and colours back. Their steps build on each other, so the order inside those tests
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <SDL.h>

#include "editor/EditorFiles.h"
#include "editor/EditorKeys.h"
#include "editor/MeshEdits.h"
#include "editor/ObjectInspector.h"
#include "engine/Events.h"
#include "graphics/AssetRegistry.h"
#include "graphics/Mesh.h"
#include "graphics/MeshInstance.h"

using namespace Vantri;

namespace
{

// The event lists left Ctrl as held even for rows whose `ctrl` is false. Plain Delete must
// therefore still give `DeleteObject`, which fails as soon as `Match` takes modifiers from the key
// list.
KeyEvent Pressing(SDL_Keycode key)
{
    KeyEvent keys;
    keys.Add(SDLK_LCTRL, Held); // modifiers come from the flags; the held key itself must not matter
    keys.Add(key, Pressed);
    return keys;
}

TEST(EditorKeyTable, EachShortcutNeedsExactlyItsModifiers)
{
    using A = EditorKeys::Action;
    // The three flags are in the order in which `Match` takes its modifiers: ctrl, shift, alt.
    // Rows that expect `None` matter as much as the others, because they pin down which extra
    // modifier cancels a shortcut.
    const struct
    {
        SDL_Keycode key;
        bool ctrl, shift, alt;
        A expected;
    } cases[] = {
        {SDLK_s, true, false, false, A::SaveState},
        {SDLK_s, true, true, false, A::SaveStateAs},
        {SDLK_s, true, true, true, A::None}, // Ctrl+Shift+Alt+S is nothing
        {SDLK_s, true, false, true, A::None},
        {SDLK_s, false, false, false, A::None},
        {SDLK_s, false, false, true, A::ToggleScroll},
        {SDLK_s, false, true, true, A::ToggleScroll}, // Alt+S does not care about Shift
        {SDLK_c, true, true, false, A::ChangeState},
        {SDLK_c, true, false, false, A::CopyObject}, // Ctrl+C copies; Ctrl+Shift+C stays the state change
        {SDLK_c, false, false, true, A::ToggleCollapse},
        {SDLK_r, true, true, false, A::ResetState},
        {SDLK_r, false, false, true, A::ToggleResizable},
        {SDLK_r, true, false, true, A::None},
        {SDLK_DELETE, false, false, false, A::DeleteObject},
        {SDLK_DELETE, true, false, false, A::None},
        {SDLK_DELETE, false, true, false, A::None},
        {SDLK_DELETE, false, false, true, A::None},
        {SDLK_t, false, false, true, A::ToggleTitleBar},
        {SDLK_t, true, false, true, A::None},
        {SDLK_b, false, true, true, A::ToggleBorders},
        {SDLK_m, false, false, true, A::ToggleMovable},
        {SDLK_m, false, true, true, A::ToggleMenuBar},
        {SDLK_m, true, true, true, A::None},
        {SDLK_d, true, false, false, A::None}, // Ctrl+D is the duplicate shortcut, not a table row
        {SDLK_z, true, false, false, A::Undo},
        {SDLK_z, true, true, false, A::Redo},
        {SDLK_y, true, false, false, A::Redo},
        {SDLK_z, false, false, false, A::None},
        {SDLK_z, true, false, true, A::None},
        {SDLK_y, true, true, false, A::None},
        {SDLK_y, false, false, false, A::None},
    };
    for (const auto& c : cases)
    {
        const KeyEvent keys = Pressing(c.key);
        EXPECT_EQ(EditorKeys::Match(keys, {c.ctrl, c.shift, c.alt}), c.expected)
            << SDL_GetKeyName(c.key) << " ctrl=" << c.ctrl << " shift=" << c.shift << " alt=" << c.alt;
    }
}

TEST(EditorKeyTable, OnlyAPressCounts)
{
    KeyEvent held;
    held.Add(SDLK_s, Held);
    // The modifiers are right for saving, so the `Held` state alone must be what refuses the key.
    EXPECT_EQ(EditorKeys::Match(held, {true, false, false}), EditorKeys::Action::None);
    KeyEvent released;
    released.Add(SDLK_DELETE, Released);
    // Empty braces mean no modifier is down, which is the right combination for Delete. Here too
    // the key's state is the sole reason for `None`.
    EXPECT_EQ(EditorKeys::Match(released, {}), EditorKeys::Action::None);
    EXPECT_EQ(EditorKeys::Match(KeyEvent(), {true, true, true}), EditorKeys::Action::None);
}

// Ctrl+D has its own function beside `Match`. The `Held` row keeps a key that stays down from
// making a copy after the first press.
TEST(EditorKeyTable, DuplicateIsCtrlDAlone)
{
    const struct
    {
        bool ctrl, shift, alt;
        ButtonState state;
        bool expected;
    } cases[] = {
        {true, false, false, Pressed, true},   {true, false, false, Held, false},
        {true, true, false, Pressed, false},   {true, false, true, Pressed, false},
        {false, false, false, Pressed, false},
    };
    for (const auto& c : cases)
    {
        KeyEvent keys;
        keys.Add(SDLK_d, c.state);
        EXPECT_EQ(EditorKeys::IsDuplicate(keys, {c.ctrl, c.shift, c.alt}), c.expected)
            << c.ctrl << c.shift << c.alt << " state " << c.state;
    }
}

TEST(EditorRotation, TypedRotationsEndInZeroTo360)
{
    const struct
    {
        float typed;
        float expected;
    } cases[] = {
        {725.0f, 5.0f},  {-30.0f, 330.0f}, {2000.0f, 0.0f},       {-2000.0f, 0.0f},  {360.0f, 0.0f},
        {0.0f, 0.0f},    {359.5f, 359.5f}, {-360.0f, 0.0f},       {1000.0f, 280.0f}, {-1000.0f, 80.0f},
        {1000.5f, 0.0f}, {-1000.5f, 0.0f}, {-0.0001f, 359.9999f},
    };
    for (const auto& c : cases)
    {
        // Neighbouring floats just below 360 are about 0.00003 apart, so a row such as -0.0001
        // cannot be compared exactly.
        EXPECT_NEAR(ObjectInspector::NormalizeRotation(c.typed), c.expected, 1e-3f) << c.typed;
    }
    // Whatever is typed, the result stays in [0, 360): a value just below 0 must not come back as 360.
    for (const float typed : {-1e-7f, -1e-5f, 719.99999f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()})
    {
        // Adding 360 to -1e-7 rounds to exactly 360 in a float, and 719.99999f is already stored
        // as 720, so wrapping alone is not enough. A NaN result would fail both comparisons below,
        // so NaN input has to come out as a real number.
        const float r = ObjectInspector::NormalizeRotation(typed);
        EXPECT_GE(r, 0.0f) << typed;
        EXPECT_LT(r, 360.0f) << typed;
    }
}

/// A registered mesh of `vertexCount` points, with the given faces and an edge per face, and an instance
/// that owns it with one colour per face.
struct MeshFixture
{
    // Every starting vertex lies at (1, 1), so a vertex added later at the origin can be told
    // apart. `faces` is copied rather than moved because the edges and the mesh both read it in
    // the same expression.
    MeshFixture(std::size_t vertexCount, std::vector<MeshFace> faces)
        : instance(RegisteredMesh(std::make_unique<Mesh>(std::vector<glm::vec2>(vertexCount, glm::vec2(1.0f)),
                                                         Edges(faces), faces, glm::vec2(0.0f))))
    {
    }
    // Joins the first and third point of a face: {0, 1, 3, 0} gives the edge 0-3 and {3, 2, 1, 0}
    // gives 3-1. Both edges then name vertex 3, which the removal test relies on.
    static std::vector<MeshEdge> Edges(const std::vector<MeshFace>& faces)
    {
        std::vector<MeshEdge> edges;
        for (const MeshFace& f : faces)
        {
            edges.push_back({f.point1, f.point3, 0});
        }
        return edges;
    }
    Mesh& mesh() { return *instance.GetMesh(); }

    MeshInstance instance;
};

TEST(MeshEditRules, RemovingVerticesStopsAtATriangleAndKeepsEveryIndexValid)
{
    // Both faces and both edges use vertex 3, the last of four, so removing it would leave them
    // out of range unless they are corrected.
    MeshFixture m(4, {{0, 1, 3, 0}, {3, 2, 1, 0}});
    MeshEdits::RemoveVertex(m.mesh());
    ASSERT_EQ(m.mesh().GetVertices().size(), 3u);
    const std::vector<MeshFace>& faces = m.mesh().GetFaces();
    EXPECT_EQ(faces[0].point3, 2) << "vertex 3 is gone: its index is lowered to the last one";
    EXPECT_EQ(faces[1].point1, 2);
    EXPECT_EQ(faces[1].point2, 2);
    EXPECT_EQ(faces[1].point3, 1) << "indices still in range stay";
    EXPECT_EQ(m.mesh().GetEdges()[0].point2, 2) << "edges keep naming existing vertices too";
    EXPECT_EQ(m.mesh().GetEdges()[1].point1, 2);

    // The mesh is already down to three vertices, so these five calls must change nothing. Adding
    // one afterwards has to give four.
    for (int i = 0; i < 5; ++i)
    {
        MeshEdits::RemoveVertex(m.mesh());
    }
    EXPECT_EQ(m.mesh().GetVertices().size(), MeshEdits::minVertices);
    MeshEdits::AddVertex(m.mesh());
    ASSERT_EQ(m.mesh().GetVertices().size(), 4u);
    EXPECT_EQ(m.mesh().GetVertices().back(), glm::vec2(0.0f, 0.0f));
}

TEST(MeshEditRules, IndicesBeyondTheVertexListAreLoweredOneByOne)
{
    MeshFace face{7, 2, 3, 4};
    // With three vertices the highest valid index is 2, so 7 and 3 both become 2 while 2 stays.
    // Each index is lowered on its own, even if the face then names one vertex three times.
    MeshEdits::LowerIndices(face, 3);
    EXPECT_EQ(face.point1, 2);
    EXPECT_EQ(face.point2, 2);
    EXPECT_EQ(face.point3, 2);
    EXPECT_EQ(face.color, 4) << "the colour index is not a vertex index";
    MeshFace inRange{0, 1, 2, 0};
    MeshEdits::LowerIndices(inRange, 3);
    EXPECT_EQ(inRange.point1, 0);
    EXPECT_EQ(inRange.point2, 1);
    EXPECT_EQ(inRange.point3, 2);
}

TEST(MeshEditRules, TheColourTableKeepsOneColourPerFace)
{
    MeshFixture m(3, {{0, 1, 2, 0}});
    m.instance.SetColour(0, Colour(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_EQ(m.instance.GetColours().size(), 1u);

    // The mesh has a single face, so this removal is refused, and the colour must then stay as
    // well. Dropping it alone would break the match between faces and colours.
    MeshEdits::RemoveFace(m.mesh(), m.instance);
    EXPECT_EQ(m.mesh().GetFaces().size(), MeshEdits::minFaces) << "the last face stays";
    EXPECT_EQ(m.instance.GetColours().size(), 1u);

    MeshEdits::AddFace(m.mesh(), m.instance);
    MeshEdits::AddFace(m.mesh(), m.instance);
    ASSERT_EQ(m.mesh().GetFaces().size(), 3u);
    EXPECT_EQ(m.instance.GetColours().size(), 3u);
    // This reference points into the face list, so it is read before the next `RemoveFace` changes
    // that list.
    const MeshFace& added = m.mesh().GetFaces().back();
    EXPECT_EQ(added.point1 + added.point2 + added.point3 + added.color, 0);
    EXPECT_EQ(m.instance.GetColours()[2], Colour(0.0f)) << "a new face starts with a clear colour";
    EXPECT_EQ(m.instance.GetColours()[0], Colour(1.0f, 0.0f, 0.0f, 1.0f)) << "old colours are kept";

    MeshEdits::RemoveFace(m.mesh(), m.instance);
    EXPECT_EQ(m.mesh().GetFaces().size(), 2u);
    EXPECT_EQ(m.instance.GetColours().size(), 2u);
}

TEST(EditorNames, PlainNamesAreRefusedWithTheirReason)
{
    const struct
    {
        const char* name;
        const char* reason; // empty: accepted
    } cases[] = {
        {"Level2", ""},
        {"My Level #3", ""},
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"C:stuff", "absolute"},
        {"..", "not a file name"},
        {".", "not a file name"},
        {"../Lab", "path separator"},
        {"Levels/Two", "path separator"},
        {"back\\slash", "path separator"},
        {"tab\there", "character"},
    };
    // The reason has to occur somewhere in the message, so the wording around it may change.
    // "/etc/passwd" also contains separators but must be reported as absolute, which fixes the
    // order of those two checks.
    for (const auto& c : cases)
    {
        const std::string problem = EditorFiles::PlainNameProblem(c.name);
        if (*c.reason == '\0')
        {
            EXPECT_EQ(problem, "") << c.name;
        }
        else
        {
            EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
        }
    }
    // Folder names may contain slashes, unlike plain names, but a ".." part, a leading slash and
    // an empty name are still refused.
    EXPECT_EQ(EditorFiles::FolderNameProblem("Background/Middle"), "") << "models live in folders";
    EXPECT_NE(EditorFiles::FolderNameProblem("Background/../../x"), "");
    EXPECT_NE(EditorFiles::FolderNameProblem("/abs"), "");
    EXPECT_NE(EditorFiles::FolderNameProblem(""), "");
}

TEST(EditorNames, EveryMeshOfASavedModelGetsANameOfItsOwn)
{
    EXPECT_EQ(EditorFiles::MeshNamesFor("Crate", 0), std::vector<std::string>{});
    EXPECT_EQ(EditorFiles::MeshNamesFor("Crate", 1), std::vector<std::string>{"Crate"});
    // The first mesh keeps the bare name and numbering starts at 1 with the second. The outer
    // parentheses stop the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(EditorFiles::MeshNamesFor("Crate", 3),
              (std::vector<std::string>{"Crate", "Crate_1", "Crate_2"}));
}

} // namespace
