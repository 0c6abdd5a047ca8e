#pragma once

namespace Vantri::Transformation
{

/// The player's forms; the numbers are what the transformation file stores.
enum : int
{
    Fox = 1,
    Bear = 2,
    Bunny = 3,
    Dragon = 4,
};

} // namespace Vantri::Transformation
