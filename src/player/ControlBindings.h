#pragma once
#include <cstdint>

namespace Vantri
{

/// The player's ten actions, in the order of the bindings table.
enum Action : int
{
    MoveRight = 0,
    MoveLeft,
    MoveUp,
    MoveDown,
    Jump,
    Ability,
    TransformRight,
    TransformLeft,
    TransformUp,
    TransformDown,
    ActionCount
};

/// The fixed keyboard and controller controls of the player; not configurable.
class ControlBindings
{
public:
    /// The SDL key code of `action`, or -1 for an index outside the table.
    static std::int32_t KeyFor(int action);
    /// The controller slot of `action`, or -1 for an index outside the table.
    static std::int32_t ButtonFor(int action);
};

/// Which column of the bindings an input code is compared with.
using BindingColumn = std::int32_t (*)(int action);

} // namespace Vantri
