#include "app/scenes/GameResources.h"

#include <memory>
#include <string>

#include "app/art/CardArt.h"
#include "app/art/ParticleArt.h"
#include "app/scenes/StoredDeals.h"
#include "app/scenes/ToastData.h"
#include "app/sound/SoundSet.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "table/effects/ParticleSprites.h"
#include "table/model/SolitaireLog.h"

namespace {

using Clips = engine::Resources<engine::AudioClip>;
using Sprites = engine::Resources<engine::Sprite>;

constexpr int kBackgroundFolders = 16;
constexpr int kCardFolders = 30;

// Synthesised when first loaded: nothing is made at start.
Clips::Factory Synth(engine::AudioClip (*make)()) {
    return [make] { return std::make_shared<const engine::AudioClip>(make()); };
}

void RegisterClips() {
    const struct {
        const char* name;
        engine::AudioClip (*make)();
    } clips[] = {
        {"Audio/Sound/btn clicked", &sound::Btn_Clicked},
        {"Audio/Sound/btn hint", &sound::Btn_Hint},
        {"Audio/Sound/btn lock", &sound::Btn_Lock},
        {"Audio/Sound/card move", &sound::Card_Move},
        {"Audio/Sound/card out from stock", &sound::Card_Out_From_Stock},
        {"Audio/Sound/card shuffle", &sound::Card_Shuffle},
        {"Audio/Sound/card wrong", &sound::Card_Wrong},
        {"Audio/Sound/card slide", &sound::Card_Slide},
        {"Audio/Sound/card undo", &sound::Card_Undo},
        {"Audio/Sound/combo show", &sound::Lose},
        {"Audio/Sound/combo fusion", &sound::Popup},
        {"Audio/Sound/combo run", &sound::Win},
        {"Audio/Sound/popup close", &sound::Popup_Close},
        {"Audio/Sound/popup open", &sound::Popup_Open},
    };
    for (const auto& c : clips) Clips::Register(c.name, Synth(c.make));
    for (int i = 0; i < sound::kPianoNoteCount; ++i)
        Clips::Register("Audio/Piano/" + std::to_string(i),
                        [i] { return std::make_shared<const engine::AudioClip>(sound::PianoNote(i)); });
}

// The resource folders of the background and card-texture lists, over the generated art (drawn
// when first loaded). There are fewer generated backgrounds and face sets than folders, so the
// folders take them in turn. A card folder holds a face set in the catalogue's order: the 40
// number faces, then the 12 pictures, each sprite value * 4 + suit slot.
void RegisterSprites() {
    for (int n = 1; n <= kBackgroundFolders; ++n) {
        const int index = (n - 1) % art::BackgroundCount();
        Sprites::Register("Background/Solitaire Background " + std::to_string(n) + "/" + art::BackgroundName(index),
                          [index] {
                              return engine::Sprite::FromImage(
                                  art::Background(index, art::kBackgroundWidth / 2, art::kBackgroundHeight / 2),
                                  art::BackgroundName(index));
                          });
    }
    constexpr int kSuitOfSlot[4] = {3, 1, 2, 0};  // Pike, Clover, Tile, Heart
    for (int n = 1; n <= kCardFolders; ++n) {
        const int faceSet = (n - 1) % art::FaceSetCount();
        for (int k = 0; k < 52; ++k) {
            const int value = k < 40 ? k / 4 : 10 + (k - 40) / 4;
            const int suit = kSuitOfSlot[k % 4];
            Sprites::Register("Card/Cards " + std::to_string(n) + "/" + std::to_string(k), [faceSet, suit, value] {
                return engine::Sprite::FromImage(art::CardFace(faceSet, suit, value), "face");
            });
        }
    }
}

// The stored deals that klondike-deals wrote, compiled in.
void RegisterTexts() {
    engine::Resources<std::string>::Register("Stage Level/Draw1",
                                             [] { return std::make_shared<const std::string>(kStoredDealsDraw1); });
}

// The particles' pictures, drawn on first use.
ParticleSprites::Pictures DrawParticlePictures() {
    auto wrap = [](engine::Image image, const char* name) { return engine::Sprite::FromImage(std::move(image), name); };
    constexpr int kDotSize = 32, kSparkleSize = 48, kStarSize = 40, kPipSize = 40;
    return {wrap(art::ParticleSoftDot(kDotSize), "fx dot"),
            wrap(art::ParticleSparkle(kSparkleSize), "fx sparkle"),
            wrap(art::ParticleStar(kStarSize), "fx star"),
            {wrap(art::ParticlePip(0, kPipSize), "fx pip heart"), wrap(art::ParticlePip(1, kPipSize), "fx pip clover"),
             wrap(art::ParticlePip(2, kPipSize), "fx pip tile"), wrap(art::ParticlePip(3, kPipSize), "fx pip pike")}};
}

}  // namespace

void RegisterGameResources() {
    static bool done = false;
    if (done) return;
    done = true;

    // The model may not include the engine; its lines reach the platform log here.
    SolitaireLog::SetSink([](SolitaireLog::Level level, std::string_view line) {
        engine::Log::Write(level == SolitaireLog::Level::Error ? engine::LogLevel::Error : engine::LogLevel::Info, line);
    });
    RegisterClips();
    RegisterSprites();
    RegisterTexts();
    ParticleSprites::Provide(&DrawParticlePictures);
    RegisterToast();
}
