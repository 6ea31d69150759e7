/*
 * Plays clips through SDL_mixer channels, converting each to the device's rate and channel count
 * on first use. Chunk keeps the conversions in a map keyed by clip address, and both play methods
 * go through it. The map owns the sample memory that the SDL_mixer chunks point into, so an entry
 * has to outlast its chunk. Music has a fixed channel, and one-shots take whichever other channel
 * is free.
 */
#include "engine/audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 32;

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64; a non-finite gain is silent.
int ToMixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no sound system: %s\n", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: cannot open the sound device: %s\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 44100, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // Chunk writes native 16-bit samples, so a device in another format is refused and everything
    // opened so far is closed again.
    if (format != AUDIO_S16SYS || channels < 1) {
        std::fprintf(stderr, "audio: unexpected device format\n");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of the search for a free channel, so a one-shot cannot take the music's
    // place.
    Mix_ReserveChannels(1);
    return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice(rate, channels));
}

SdlMixerDevice::SdlMixerDevice(int rate, int channels) : rate_(rate), channels_(channels) {}

SdlMixerDevice::~SdlMixerDevice() {
    // Channels read straight from the chunks' memory, so they are halted before the chunks are
    // freed, and the chunks are freed before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerDevice::Chunk(const std::shared_ptr<const AudioClip>& clip) {
    // Forget conversions of clips that are gone.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // This sweep comes before the lookup because the key is a bare address: a new clip could
        // be allocated where a dead one was and would be given the old sound.
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Converted c;
    c.clip = clip;
    // Linear resampling to the device rate; our clips are short synthesised sounds.
    const double step = static_cast<double>(clip->sampleRate) / rate_;
    const size_t frames = static_cast<size_t>(clip->samples.size() / step);
    c.pcm.resize(frames * channels_);
    for (size_t i = 0; i < frames; ++i) {
        const double pos = i * step;
        const size_t i0 = static_cast<size_t>(pos);
        const size_t i1 = std::min(i0 + 1, clip->samples.size() - 1);
        const float t = static_cast<float>(pos - i0);
        float s = clip->samples[i0] * (1 - t) + clip->samples[i1] * t;
        // std::clamp lets NaN through and lround has no defined result for it, so it is made
        // silence first.
        if (!std::isfinite(s)) s = 0.0f;
        const int16_t v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        // The mono sample is repeated for each channel of the interleaved frame.
        for (int ch = 0; ch < channels_; ++ch) c.pcm[i * channels_ + ch] = v;
    }
    // A clip too short to fill one output frame has nothing to play, and no entry is stored for
    // it.
    if (c.pcm.empty()) return nullptr;
    // SDL_mixer does not copy this buffer; the length is in bytes, two per sample.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    // Moving the vector hands over its heap buffer without relocating it, so the chunk's pointer
    // into it stays valid.
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

void SdlMixerDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float gain) {
    if (!clip) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    const int ch = Mix_PlayChannel(-1, chunk, 0);  // -1: first free; all busy means the sound is dropped
    // The channel is known only once the sound has started. Its volume is set every time because a
    // channel keeps the one left by its previous sound.
    if (ch >= 0) Mix_Volume(ch, ToMixVolume(gain));
}

void SdlMixerDevice::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) {
    if (!clip) return;
    Mix_Chunk* chunk = Chunk(clip);
    music_ = clip;  // keeps the conversion alive while it plays
    if (!chunk) return;
    Mix_Volume(kMusicChannel, ToMixVolume(gain));
    // A loop count of -1 repeats without end, 0 plays once.
    Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

void SdlMixerDevice::SetMusicGain(float gain) { Mix_Volume(kMusicChannel, ToMixVolume(gain)); }

void SdlMixerDevice::StopMusic() {
    Mix_HaltChannel(kMusicChannel);
    music_.reset();
}

void SdlMixerDevice::StopAll() {
    // Starts at 1 to leave the music channel playing.
    for (int ch = 1; ch < kChannels; ++ch) Mix_HaltChannel(ch);
}

}  // namespace engine
