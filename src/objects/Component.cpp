/*
 * One counter serves both functions: the first id given is 0, after which the count reads 1.
 */
#include "objects/Component.h"

namespace Vantri::Objects::Components
{

namespace
{

std::uint16_t& Counter()
{
    static std::uint16_t counter = 0;
    return counter;
}

} // namespace

std::uint16_t NextComponentTypeId()
{
    return Counter()++;
}

std::uint16_t ComponentTypeCount()
{
    return Counter();
}

} // namespace Vantri::Objects::Components
