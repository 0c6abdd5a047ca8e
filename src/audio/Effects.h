#pragma once

namespace Vantri::Effects
{

/// Indices into the effect table, by the sound's name (the first of each numbered run).
enum : int
{
    Crane1 = 0,
    Crane21 = 20,
    Flower1 = 21,
    Flower3 = 23,
    Heart = 24,
    FoxDamaged1 = 25,
    FoxDamaged3 = 27,
    BearDamaged1 = 28,
    BearDamaged3 = 30,
    BunnyDamaged1 = 31,
    BunnyDamaged6 = 36,
    BookClose1 = 37,
    BookOpen1 = 41,
    BreakFail1 = 44,
    BreakSuccess1 = 49,
    GuzhengC4 = 51,
    GuzhengG4 = 52,
    Hit1 = 53,
    Paper1 = 58,
    Paper2 = 59,
    Paper3 = 60,
    PaperCrumple = 61,
    PaperFlip1 = 62,
    PaperFlip4 = 65,
    PaperHit1 = 66,
    PaperHit2 = 67,
    PaperTear = 68,
    PaperSlide1 = 69,
    RustleDirt1 = 72,
    ShovelDirt1 = 73,
    Thump1 = 74,
    ThumpDirt1 = 76,
    TitleOnClick = 77,
    TitleOnHover = 78,
    TransformBear = 79,
    TransformBunny = 80,
    TransformFox = 81,
    TransSwish1 = 82,
    Whack1 = 83,
};

/// Plays one effect chosen at random from first..last inclusive.
void PlayOneOf(int first, int last);

} // namespace Vantri::Effects
