/*
 * Passes the question on to the current game session.
 */
#include "interface/WidgetClicks.h"

#include "objects/GameSession.h"

namespace Vantri
{

bool WidgetsTakeClicks()
{
    return GameSession::Current().WidgetsTakeClicks();
}

} // namespace Vantri
