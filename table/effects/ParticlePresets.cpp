/*
 * Builds the emitter lists that a particle system plays, holding no state: each call returns fresh
 * values the caller may change. Burst fills in what the layers share, and Flash, Sparkles and Pips
 * add motion, size and fading to it. The presets then stack those layers by sorting order, or, for
 * the trails, turn a burst into a stream by setting a rate and a new cap.
 */
#include "table/effects/ParticlePresets.h"

#include <utility>

#include "table/effects/ParticleSprites.h"

namespace {

using engine::Color;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color kPaleGold{1.0f, 0.88f, 0.55f, 1.0f};

// Black pips vanish on the felt: spades get a silver rim colour mixed in instead.
std::vector<Color> PipColors(int suit) {
    // Colours are picked evenly from the list, so naming the suit colour twice gives it to about
    // two pips in three. The third is halfway to white: a channel of 0.2 becomes 0.6.
    const Color c = ParticleSprites::SuitColor(suit);
    if (suit == 3) return {c, Color{0.30f, 0.31f, 0.36f, 1.0f}, Color{0.82f, 0.84f, 0.90f, 1.0f}};
    return {c, c, Color{c.r * 0.5f + 0.5f, c.g * 0.5f + 0.5f, c.b * 0.5f + 0.5f, 1.0f}};
}

// A burst of `count` particles at once, and no more, on the effects layer.
ParticleEmitter Burst(std::shared_ptr<const engine::Sprite> sprite, std::vector<Color> colors, int count,
                      int order) {
    ParticleEmitter e;
    e.sprite = std::move(sprite);
    e.colors = std::move(colors);
    e.burst = count;
    // The cap equals the burst, so a caller adding a rate must raise it too; with a count of 0 and
    // this cap nothing would come out.
    e.maxParticles = count;
    e.sortingLayerName = ParticlePresets::kLayer;
    e.sortingOrder = order;
    return e;
}

ParticleEmitter Flash(float size, float life, int order) {
    ParticleEmitter e = Burst(ParticleSprites::SoftDot(), {Color{1.0f, 0.93f, 0.7f, 0.9f}}, 1, order);
    e.lifetime = {life, life};
    e.speed = {0, 0};
    e.size = {size, size};
    // Grows while it fades from birth: a flash of 170 would reach 323 just as it vanishes.
    e.sizeEnd = 1.9f;
    e.fadeIn = 0.0f;
    e.fadeOutStart = 0.0f;
    return e;
}

ParticleEmitter Sparkles(int count, ParticleRange speed, ParticleRange size, int order) {
    ParticleEmitter e =
        Burst(ParticleSprites::Sparkle(), {ParticleSprites::Gold(), kPaleGold, kWhite}, count, order);
    e.lifetime = {0.45f, 0.8f};
    e.speed = speed;
    e.spawnRadius = {10.0f, 30.0f};
    e.size = size;
    e.sizeEnd = 0.1f;
    e.startAngle = {0.0f, 45.0f};
    // Only the amount of spin is given; emission picks the sign at random.
    e.spin = {90.0f, 240.0f};
    e.gravity = 120.0f;
    // Drag works against gravity, so falling speed levels off near 120 / 2.5 = 48 units a second.
    e.drag = 2.5f;
    e.fadeOutStart = 0.45f;
    return e;
}

ParticleEmitter Pips(int suit, int count, ParticleRange speed, ParticleRange size, int order) {
    ParticleEmitter e = Burst(ParticleSprites::SuitPip(suit), PipColors(suit), count, order);
    e.lifetime = {0.55f, 0.85f};
    e.speed = speed;
    e.spawnRadius = {20.0f, 40.0f};
    e.size = size;
    e.sizeEnd = 0.35f;
    e.startAngle = {-25.0f, 25.0f};
    e.spin = {20.0f, 120.0f};
    e.gravity = 260.0f;
    e.drag = 3.0f;
    e.fadeIn = 0.05f;
    e.fadeOutStart = 0.55f;
    return e;
}

}  // namespace

std::vector<ParticleEmitter> ParticlePresets::CardLanding() {
    const std::vector<Color> colors = {kCream.WithAlpha(0.75f), Color{0.88f, 0.93f, 0.88f, 0.65f},
                                       kWhite.WithAlpha(0.6f)};
    ParticleEmitter dust = Burst(ParticleSprites::SoftDot(), colors, 14, 300);
    dust.lifetime = {0.3f, 0.5f};
    dust.speed = {140.0f, 320.0f};
    dust.direction = -90.0f;  // mostly out of the card's lower edge and sideways
    // The spread is centred on the direction: -90 plus or minus 110 runs from -200 to 20 degrees,
    // so the fan rises 20 degrees above level on both sides.
    dust.spread = 220.0f;
    dust.spawnRadius = {20.0f, 50.0f};
    dust.size = {18.0f, 34.0f};
    dust.sizeEnd = 1.7f;
    dust.drag = 6.0f;
    dust.fadeIn = 0.1f;
    dust.fadeOutStart = 0.2f;
    return {dust, Sparkles(4, {60.0f, 160.0f}, {20.0f, 30.0f}, 302)};
}

std::vector<ParticleEmitter> ParticlePresets::FoundationBurst(int suit) {
    // Orders 300 to 302 put the glow at the back, the pips over it and the sparkles in front.
    return {Flash(170.0f, 0.32f, 300), Pips(suit, 12, {380.0f, 620.0f}, {28.0f, 42.0f}, 301),
            Sparkles(14, {260.0f, 520.0f}, {26.0f, 44.0f}, 302)};
}

std::vector<ParticleEmitter> ParticlePresets::CollideStar() {
    return {Flash(110.0f, 0.25f, 300), Sparkles(12, {160.0f, 360.0f}, {24.0f, 40.0f}, 302)};
}

std::vector<ParticleEmitter> ParticlePresets::CollideSuit(int suit) {
    return {Pips(suit, 8, {220.0f, 380.0f}, {22.0f, 32.0f}, 301), Sparkles(6, {160.0f, 300.0f}, {14.0f, 24.0f}, 302)};
}

std::vector<ParticleEmitter> ParticlePresets::CascadeTrail() {
    // Emitted by distance, so a card at rest sheds nothing and a fast one leaves a long trail.
    ParticleEmitter glitter = Sparkles(0, {20.0f, 80.0f}, {22.0f, 40.0f}, -1);
    // One sparkle for each 20 units travelled.
    glitter.ratePerDistance = 0.05f;
    // A negative duration never runs out, so only a stop ends the stream.
    glitter.emitDuration = -1.0f;
    // Replaces the cap of 0 left by the empty burst.
    glitter.maxParticles = 16;
    glitter.lifetime = {0.35f, 0.55f};
    glitter.spawnRadius = {0.0f, 50.0f};
    glitter.gravity = 220.0f;
    // Sparkles stay where they were shed; in local space they would ride along with the card and
    // leave no trail.
    glitter.worldSpace = true;
    glitter.colors = {ParticleSprites::Gold(), kPaleGold, kWhite, Color{1.0f, 0.75f, 0.35f, 1.0f}};

    // Copied once glitter is complete, so it inherits the world space, lifetime, gravity and
    // endless emission; only the differences follow.
    ParticleEmitter glow = glitter;
    glow.sprite = ParticleSprites::SoftDot();
    glow.ratePerDistance = 0.02f;
    glow.maxParticles = 8;
    glow.size = {40.0f, 64.0f};
    glow.sizeEnd = 0.4f;
    glow.spin = {0.0f, 0.0f};
    glow.sortingOrder = -2;
    glow.colors = {ParticleSprites::Gold().WithAlpha(0.45f), kPaleGold.WithAlpha(0.35f)};
    return {glow, glitter};
}

std::vector<ParticleEmitter> ParticlePresets::StarFlight() {
    ParticleEmitter gather = Sparkles(6, {20.0f, 70.0f}, {16.0f, 30.0f}, 312);
    gather.rate = 16.0f;
    // At 16 a second for 0.8 seconds this streams about 12 twinkles on top of the burst of 6,
    // below the cap of 24.
    gather.emitDuration = 0.8f;
    gather.maxParticles = 24;
    gather.spawnRadius = {10.0f, 55.0f};
    gather.gravity = 0.0f;
    std::vector<ParticleEmitter> out = {Flash(90.0f, 0.9f, 309), gather};
    // The card trail, finer and denser, drawn just under the star.
    for (ParticleEmitter e : CascadeTrail()) {
        e.size = {e.size.min * 0.75f, e.size.max * 0.75f};
        e.ratePerDistance *= 2.0f;
        // Doubled emission would run into the old caps and leave gaps, so they grow with it, from
        // 8 to 24 and from 16 to 48.
        e.maxParticles *= 3;
        // Moves the trail orders -2 and -1 to 308 and 309, behind the gathering twinkles at 312.
        e.sortingOrder += 310;
        out.push_back(e);
    }
    return out;
}
