// Radial lights: nothing in the game, the model and a fan of green rays in the editor; the falloff table and
// its clone.
#include <cmath>
#include <limits>
#include <memory>

#include "GraphicsFixtures.h"
#include "editor/Editor.h"
#include "graphics/Model.h"
#include "graphics/RadialLight.h"
#include "objects/Transform.h"

namespace GraphicsTests
{
namespace
{

using namespace Vantri::Objects;
using namespace Vantri::Objects::Components;

// The tests share the Editor and Camera singletons, while the base fixture collects what a light's
// Update draws in capture.primitives. The expected ray positions are computed through the same
// view-projection that the drawing uses.
class Lights : public CaptureTest
{
protected:
    void TearDown() override
    {
        // The editor is a singleton that outlives the test. Left open, it would make the
        // closed-editor test see a model and rays.
        Editor::Get()->isOpen = false;
        CaptureTest::TearDown();
    }

    /// Where the world point (x, y) lands in draw space, as every world-space line is drawn.
    static glm::vec2 Projected(float x, float y)
    {
        // With w at 1 the matrix's translation applies. The result is used without dividing by w.
        const glm::vec4 p = Multiply(Camera::Get()->GetViewProjection(), glm::vec4(x, y, 0.0f, 1.0f));
        return {p.x, p.y};
    }
    std::vector<Primitive> Lines() const
    {
        // Drawing order is kept, so entry i is the ray at i times the step.
        std::vector<Primitive> lines;
        for (const Primitive& p : capture.primitives)
        {
            if (p.line)
            {
                lines.push_back(p);
            }
        }
        return lines;
    }
};

TEST_F(Lights, WithTheEditorClosedALightDrawsNothingAtAll)
{
    RadialLight light(10.0f, 20.0f);
    light.Update();
    EXPECT_TRUE(capture.primitives.empty());
    light.selected = true; // not even when the editor left it selected
    light.Update();
    EXPECT_TRUE(capture.primitives.empty());
}

TEST_F(Lights, TheEditorShowsTheModelAndOneGreenRayPerStepAsLongAsTheReach)
{
    // Zero, negative and NaN steps all end up at the smallest step, which gives 200 rays. Larger
    // steps stop before a full turn of about 6.283: a step of 3.2 gives rays at 0 and 3.2, since
    // 6.4 would pass it, and a step of 7 leaves only the ray at 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float deltaAngle;
        int rays;
        float step;
    } table[] = {
        {0.3926991f, 16, 0.3926991f}, // pi / 8
        {0.0f, 200, 0.031415902f},    // the smallest step
        {-1.0f, 200, 0.031415902f},
        {nan, 200, 0.031415902f},
        {1.0f, 7, 1.0f}, // 0 to 6 radians
        {3.2f, 2, 3.2f},
        {7.0f, 1, 7.0f},
    };
    Editor::Get()->isOpen = true;
    Camera::Get()->SetPosition(10.0f, 20.0f);
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.deltaAngle);
        // The capture adds up over draws, so each row starts from an empty list.
        capture.primitives.clear();
        RadialLight light(10.0f, 20.0f, Colour(1.0f), row.deltaAngle);
        light.Update();
        EXPECT_EQ(light.RayCount(), row.rays);
        const std::vector<Primitive> lines = Lines();
        // Fatal on a mismatch, because the loop below indexes one line per expected ray.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(row.rays));
        // The model comes first: one triangle per face of the "Light" mesh.
        std::size_t faces = 0;
        for (const auto& instance : GetModel(&light)->GetInstances())
        {
            faces += instance->GetMesh()->GetFaces().size();
        }
        // Without this, the sum below would also hold for a light whose model has no faces.
        ASSERT_GT(faces, 0u);
        EXPECT_EQ(capture.primitives.size(), faces + lines.size());
        for (int i = 0; i < row.rays; ++i)
        {
            const float angle = static_cast<float>(i) * row.step;
            const glm::vec2 from = Projected(10.0f, 20.0f);
            // The light is at (10, 20) and its default table ends at 20, so that is the ray
            // length. With a step of 1, ray 1 ends near (20.81, 36.83).
            const glm::vec2 to = Projected(10.0f + 20.0f * std::cos(angle), 20.0f + 20.0f * std::sin(angle));
            const Vertex& a = lines[static_cast<std::size_t>(i)].vertices[0];
            const Vertex& b = lines[static_cast<std::size_t>(i)].vertices[1];
            EXPECT_NEAR(a.x, from.x, 1e-5f) << "ray " << i;
            EXPECT_NEAR(a.y, from.y, 1e-5f) << "ray " << i;
            EXPECT_NEAR(b.x, to.x, 1e-5f) << "ray " << i;
            EXPECT_NEAR(b.y, to.y, 1e-5f) << "ray " << i;
            EXPECT_FLOAT_EQ(a.z, 0.01f);
            EXPECT_EQ(glm::vec4(a.red, a.green, a.blue, a.alpha), glm::vec4(0, 1, 0, 1));
        }
    }
}

TEST_F(Lights, TheRaysReachTheFarthestDistanceOfTheTable)
{
    // The reach is the largest distance in the table, even where the intensity there is not zero,
    // as with 0.2 at 35. An empty table falls back to 10.
    const struct
    {
        std::map<float, float> falloff;
        float reach;
    } table[] = {
        {{{0.0f, 1.0f}, {20.0f, 0.0f}}, 20.0f},
        {{{0.0f, 1.0f}, {35.0f, 0.2f}}, 35.0f},
        {{}, 10.0f},
    };
    Editor::Get()->isOpen = true;
    for (const auto& row : table)
    {
        capture.primitives.clear();
        // A step of 3.2 gives two rays, and the first points along +x, so its end shows the reach
        // in x alone.
        RadialLight light(0.0f, 0.0f, Colour(1.0f), 3.2f);
        light.falloff = row.falloff;
        EXPECT_FLOAT_EQ(light.Reach(), row.reach);
        light.Update();
        const std::vector<Primitive> lines = Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NEAR(lines[0].vertices[1].x, Projected(row.reach, 0.0f).x, 1e-5f);
    }
}

TEST_F(Lights, TheIntensityFollowsTheFalloffTableBetweenItsEntries)
{
    RadialLight light(10.0f, 10.0f, Colour(0.5f, 0.25f, 1.0f, 1.0f));
    // This goes between the light's own entries, 1 at 0 and 0 at 20, and makes two segments of
    // different slope. Halfway along the first, 2.5 gives 0.95; halfway along the second, 12.5
    // gives 0.45. Distances outside the table take the nearest end's value, and NaN gives 0.
    light.falloff[5.0f] = 0.9f;
    const struct
    {
        float distance;
        float intensity;
    } table[] = {
        {0.0f, 1.0f},  {2.5f, 0.95f},  {5.0f, 0.9f},  {12.5f, 0.45f},
        {20.0f, 0.0f}, {100.0f, 0.0f}, {-3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& row : table)
    {
        const Colour c = light.LightAtDistance(row.distance, 1.0f);
        // The intensity arrives in alpha; red, green and blue stay those of the light.
        EXPECT_NEAR(c.a, row.intensity, 1e-6f) << row.distance;
        EXPECT_EQ(glm::vec3(c), glm::vec3(0.5f, 0.25f, 1.0f));
    }
    // From a point: its distance from the light (6, 8 away: 10, a third of the way from 5 to 20), whatever
    // the direction.
    EXPECT_NEAR(light.LightAtPoint({16.0f, 18.0f, 1.0f}).a, 0.6f, 1e-6f);
    // The offset is now (-6, -8), again 10 away: 0.9 less a third of 0.9 is 0.6.
    EXPECT_NEAR(light.LightAtPoint({4.0f, 2.0f, 1.0f}).a, 0.6f, 1e-6f);
}

TEST_F(Lights, ACloneKeepsPlaceColourStepAndMergesTheFalloffTable)
{
    RadialLight light(12.0f, -7.0f, Colour(0.5f, 0.25f, 1.0f, 1.0f), 0.7f);
    // There is no entry at 20 here, so the clone's own one must show through: 0 is overwritten
    // with 0.8, 20 keeps its 0 and 30 is added.
    light.falloff = {{0.0f, 0.8f}, {30.0f, 0.1f}};
    // Clone returns a raw pointer that the test has to free.
    std::unique_ptr<RadialLight> copy(static_cast<RadialLight*>(light.Clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "RadialLight");
    EXPECT_EQ(GetTransform(copy.get())->GetPosition(), glm::vec3(12, -7, 1));
    EXPECT_EQ(copy->colour, Colour(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(copy->GetFloat("deltaangle"), 0.7f);
    // Written over the new light's own two entries, not in place of them.
    const std::map<float, float> merged{{0.0f, 0.8f}, {20.0f, 0.0f}, {30.0f, 0.1f}};
    EXPECT_EQ(copy->falloff, merged);
    EXPECT_EQ(GetModel(copy.get())->modelName, "Light");
}

} // namespace
} // namespace GraphicsTests
