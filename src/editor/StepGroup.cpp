/*
 * Opens an undo group on construction and closes it on destruction, early returns included.
 */
#include "editor/StepGroup.h"

#include "editor/EditHistory.h"

namespace Vantri
{

StepGroup::StepGroup()
{
    EditHistory::Get().BeginGroup();
}

StepGroup::~StepGroup()
{
    EditHistory::Get().EndGroup();
}

} // namespace Vantri
