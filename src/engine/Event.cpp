/*
 * Counts up from 0; the counter needs no earlier start-up code.
 */
#include "engine/Event.h"

namespace Vantri
{

std::int32_t NextEventTypeId()
{
    static std::int32_t counter = 0;
    return counter++;
}

} // namespace Vantri
