// Writes every clip as a 16-bit WAV file into a folder (default /tmp/sounds), for listening and
// for inspection with sox.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/sound/SoundSet.h"

namespace {

// Shifting out the low byte first makes the file little-endian, as WAV requires, whatever the
// host's byte order: 0x01020304 is written as 04 03 02 01.
void Put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    f.write(b, 4);
}
void Put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    f.write(b, 2);
}

// The first size field counts everything after its own eight bytes, which is 36 bytes of remaining
// header plus the samples. A clip of 1000 samples has 2000 data bytes and stores 2036 there.
void WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(clip.pcm.size() * 2);
    f.write("RIFF", 4);
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long, followed by format 1 (plain PCM) and one channel.
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, 1);
    Put32(f, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second: one channel of two-byte samples, so twice the sample rate. The block size
    // of 2 and depth of 16 bits below must agree with it.
    Put32(f, static_cast<uint32_t>(clip.sampleRate * 2));
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    for (int16_t v : clip.pcm) Put16(f, static_cast<uint16_t>(v));
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "/tmp/sounds";
    std::filesystem::create_directories(dir);
    const sound::SoundSet set = sound::SynthesizeAll();
    const engine::AudioClip* clips[] = {&set.Btn_Clicked, &set.Btn_Hint,   &set.Btn_Lock,     &set.Card_Move,
                                        &set.Card_Out_From_Stock, &set.Card_Shuffle, &set.Card_Wrong,
                                        &set.Card_Slide,  &set.Card_Undo,  &set.Lose,         &set.Popup,
                                        &set.Win,         &set.Popup_Close, &set.Popup_Open,  &set.Music};
    for (const engine::AudioClip* c : clips) WriteWav(dir / (c->name + ".wav"), *c);
    for (const engine::AudioClip& c : set.Piano_Notes) WriteWav(dir / ("Piano_" + c.name + ".wav"), c);
    // The loop twice over, to hear (or look at) the join.
    engine::AudioClip twice = set.Music;
    // The source is set.Music rather than the copy, because a vector must not insert a range of
    // its own elements.
    twice.pcm.insert(twice.pcm.end(), set.Music.pcm.begin(), set.Music.pcm.end());
    WriteWav(dir / "Music_twice.wav", twice);
    std::printf("wrote %zu clips to %s\n", std::size(clips) + set.Piano_Notes.size() + 1, dir.c_str());
    return 0;
}
