#pragma once
#include <string>

namespace Vantri
{

/// Where a run may find the game's data: a folder holding "Assets/" and "Shaders/".
struct DataSearch
{
    std::string fromEnvironment; ///< TINDRA_DATA_DIR; when set it is the only place looked at
    std::string workingFolder;   ///< where the player started the game
    std::string programFolder;   ///< the executable's folder, empty when unknown
};

/// The folder a run takes its data from, or why there is none.
struct DataFolder
{
    std::string root;  ///< absolute; empty when no usable folder was found
    std::string error; ///< one message naming every place looked at; empty when `root` is usable
};

/// What a data folder lacks, e.g. "no Shaders/basic.vs", or empty when it holds everything the game needs.
/// Only two landmarks are looked at, so the check costs nothing at start.
std::string MissingData(const std::string& folder);

/// Picks the data folder: TINDRA_DATA_DIR when set; otherwise the first of the working folder when it has
/// "Assets" and "Shaders" folders, the installed "../share/tindra" beside the executable when it exists,
/// and the nearest folder at or above the executable's that has an "Assets" folder. The folder picked must
/// hold all the data, or the result is an error naming it.
DataFolder LocateDataFolder(const DataSearch& search);

/// Locates the data folder from this process's environment and makes it the working directory, so the
/// game reads "./Assets/" and "./Shaders/". On an error the working directory is left alone.
DataFolder ChangeToDataFolder();

/// As ChangeToDataFolder(), returning the folder used or an empty string when there was none.
std::string ChangeToAssetRoot();

/// The nearest folder at or above `start` that holds an "Assets" folder, or empty.
std::string FindAssetRoot(const std::string& start);

} // namespace Vantri
