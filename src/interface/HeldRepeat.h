#pragma once

namespace Vantri
{

/// Turns one held input (a direction, a key) into steps: one when it goes down, then, while it stays down,
/// one after `firstDelay` seconds and one every `interval` seconds after that. Driven by the frame's time
/// step, so a run with a fixed step repeats alike.
class HeldRepeat
{
public:
    static constexpr float firstDelay = 0.4f;
    static constexpr float interval = 0.1f;

    /// `repeats` false: one step per press however long it is held (a press of a button, not a direction).
    explicit HeldRepeat(bool repeats = true) : repeats(repeats) {}

    /// One frame with the input `down` and `dt` seconds gone: 1 when it steps this frame, else 0.
    int Advance(bool down, float dt);
    /// Forgets the past: an input already down now gives no step until it has been let go (a key that
    /// opened a screen must not also act on it).
    void Restart(bool down);

private:
    bool repeats = true;
    bool wasDown = false;
    bool waitForRelease = false;
    float heldFor = 0.0f;
    float nextStep = 0.0f;
};

} // namespace Vantri
