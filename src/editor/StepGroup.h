#pragma once

namespace Vantri
{

/// While one lives, the steps the history records make a single undo step (an edit of several objects).
class StepGroup
{
public:
    /// Opens a group in the editor's history.
    StepGroup();
    /// Closes it.
    ~StepGroup();
    StepGroup(const StepGroup&) = delete;
    StepGroup& operator=(const StepGroup&) = delete;
};

} // namespace Vantri
