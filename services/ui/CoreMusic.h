#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace CoreGame {

// The launcher's audio sources. Registers itself in the instance registry when it wakes; in this
// game (application id "com.orvane.solitaire") it switches the launcher's own listener off at once.
class CoreMusic : public engine::Cloneable<CoreMusic> {
public:
    static constexpr const char* kGameApplicationId = "com.orvane.solitaire";
    static constexpr const char* kMusicPlayKey = "MUSIC_PLAY";
    static constexpr const char* kSoundPlayKey = "SOUND_PLAY";
    static constexpr const char* kSoundVolumeKey = "SOUND_VOLUME";

    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> sound;
    std::vector<engine::Ref<engine::AudioSource>> sounds;  // kept for the scene data; unused
    std::shared_ptr<const engine::AudioClip> clip;         // the music last played
    engine::Ref<engine::AudioListener> audioListener;

    void Awake() override;

    void PlaySound(const std::shared_ptr<const engine::AudioClip>& one);
    // Mutes when `value` is false, unmutes when true.
    void MuteSound(bool value);
    void MuteMusic(bool value);
    // Plays `music` with the launcher's audio preferences: "MUSIC_PLAY" and "SOUND_PLAY" (1: on) and
    // "SOUND_VOLUME" for both sources.
    void PlayMusic(const std::shared_ptr<const engine::AudioClip>& track);
    void SetVolume(float volume);
};

}  // namespace CoreGame
