/*
 * Picks a random effect index within a range and plays it.
 */
#include "audio/Effects.h"

#include "audio/AudioManager.h"
#include "engine/Random.h"

namespace Vantri::Effects
{

void PlayOneOf(int first, int last)
{
    AudioManager::PlayEffect(RandomInt(first, last));
}

} // namespace Vantri::Effects
