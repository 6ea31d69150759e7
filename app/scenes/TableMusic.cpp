/*
 * Checks each frame for an audio device, no named music and the music setting on, then starts the
 * loop at full volume.
 */
#include "app/scenes/TableMusic.h"

#include <memory>

#include "app/sound/SoundSet.h"
#include "engine/audio/Audio.h"
#include "screens/settings/GameSettingsManager.h"

void TableMusic::Update() {
    // The first frame is drawn before anything is synthesised.
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        return;
    }
    if (!engine::Audio::Device() || !engine::Audio::MusicName().empty() || !GameSettingsManager::MusicIsOn()) return;
    // Static, so synthesis happens once, when this line is first reached.
    static const std::shared_ptr<const engine::AudioClip> music =
        std::make_shared<const engine::AudioClip>(sound::Music());
    engine::Audio::PlayMusic(music, 1.0f, true);
}
