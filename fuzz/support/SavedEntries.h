#pragma once
#include <json/value.h>

namespace Fuzz
{

/// The state-file entries of every saved live object, in list order: what a save of the world would write.
Json::Value SavedEntries();

} // namespace Fuzz
