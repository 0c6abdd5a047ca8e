// The models of items, triggers and pick-ups cover what a touch covers, and the trigger sheets let the
// level show through.
#include "player/PlayerFixtures.h"

#include <algorithm>
#include <limits>

#include "graphics/Mesh.h"
#include "graphics/MeshInstance.h"

namespace PlayerTests
{
namespace
{

// An axis-aligned box that starts inside out, so the first vertex replaces all four edges. A model
// without vertices stays inverted and fails the comparisons with the collider instead of passing
// as an empty box.
struct Extent
{
    float left = std::numeric_limits<float>::max();
    // lowest() is the most negative float. min() would be the smallest positive one, and a model
    // lying wholly left of 0 would then keep a wrong right edge.
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
};

/// The model's extent in model units, each mesh placed by its instance's matrix.
Extent ExtentOf(const Model& model)
{
    Extent e;
    for (const auto& instance : model.GetInstances())
    {
        const Matrix4& m = instance->affine;
        for (const glm::vec2& v : instance->GetMesh()->GetVertices())
        {
            // The matrix is read row by row with its translation in m[3] and m[7]; vertices are
            // flat, so the z terms are left out. With m[0] = 2, m[1] = 0 and m[3] = 1, a vertex at
            // x = 0.5 lands at 2.
            const float x = m[0] * v.x + m[1] * v.y + m[3];
            const float y = m[4] * v.x + m[5] * v.y + m[7];
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.bottom = std::min(e.bottom, y);
            e.top = std::max(e.top, y);
        }
    }
    return e;
}

using ItemModels = World;

TEST_F(ItemModels, EachModelFillsItsCollidersBox)
{
    const struct
    {
        const char* type;
        float tolerance; // how far the drawing's edges may miss the box's
    } table[] = {
        {"CameraBox", 0.001f}, {"Checkpoint", 0.001f}, {"Death", 0.001f}, {"StateChangeTime", 0.001f},
        {"Mushroom", 0.25f},   {"Crane", 0.5f},        {"Gold", 0.2f},    {"Heart", 0.1f},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        const GameObject* archetype = ArchetypeRegistry::Get()->Find(row.type);
        ASSERT_NE(archetype, nullptr);
        const Model* model = GetModel(archetype);
        const Collider* collider = GetCollider(archetype);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(collider, nullptr);
        // A failed ASSERT ends the whole test, so the rows after it are not run, while a failed
        // EXPECT below still lets the other edges and rows report.
        ASSERT_NE(model->modelName, "Error");
        const Extent e = ExtentOf(*model);
        EXPECT_NEAR(e.left, collider->Left(), row.tolerance);
        EXPECT_NEAR(e.right, collider->Right(), row.tolerance);
        EXPECT_NEAR(e.bottom, collider->Bottom(), row.tolerance);
        EXPECT_NEAR(e.top, collider->Top(), row.tolerance);
    }
}

TEST_F(ItemModels, TriggerSheetsAreSeeThroughAndPickUpsAreNot)
{
    const struct
    {
        const char* type;
        bool translucent;
    } table[] = {
        {"CameraBox", true},       {"Checkpoint", true}, {"Death", true},
        {"StateChangeTime", true}, {"Mushroom", false},  {"Crane", false},
        {"Gold", false},           {"Heart", false},     {"RadialLight", false},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        const Model* model = GetModel(ArchetypeRegistry::Get()->Find(row.type));
        ASSERT_NE(model, nullptr);
        for (const auto& instance : model->GetInstances())
        {
            const std::vector<Colour>& table = instance->GetColours();
            ASSERT_FALSE(table.empty());
            for (const MeshFace& face : instance->GetMesh()->GetFaces())
            {
                // The face's colour index wraps around the instance's own table: with 3 colours,
                // index 4 picks colour 1.
                const Colour& colour = table[static_cast<std::size_t>(face.color) % table.size()];
                EXPECT_GT(colour.a, 0.0f);
                // Comparing the two truths checks both directions: an alpha of 0.5 passes for a
                // sheet and fails for a pick-up, and 1.0 does the reverse.
                EXPECT_EQ(colour.a < 1.0f, row.translucent);
            }
        }
    }
}

} // namespace
} // namespace PlayerTests
