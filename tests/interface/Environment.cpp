#include <gtest/gtest.h>

#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"

namespace
{

/// The window and camera the tests share are taken down before the process exits.
class InterfaceEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        Vantri::GraphicsManager::Destroy();
        Vantri::Camera::Destroy();
    }
};

// Registered before gtest_main runs the tests.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new InterfaceEnvironment);

} // namespace
