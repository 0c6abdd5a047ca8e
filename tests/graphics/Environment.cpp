#include "GraphicsFixtures.h"

namespace
{
// Registered before gtest_main runs the tests.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GraphicsTests::GraphicsEnvironment);
} // namespace
