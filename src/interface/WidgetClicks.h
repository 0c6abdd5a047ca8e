#pragma once

namespace Vantri
{

/// True when a click on a menu widget should act: the editor is closed (its own clicks select objects)
/// and no menu or dialog of the UI is shown over the game (a click on "Cancel" must not also press
/// whatever lies beneath it).
bool WidgetsTakeClicks();

} // namespace Vantri
