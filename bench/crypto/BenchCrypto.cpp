// The security library's hot paths: a checksum-guarded package of 1 KiB packed and unpacked, and a
// scrambled int's add.
#include <benchmark/benchmark.h>

#include "crypto/Cipher.h"
#include "crypto/SecureNumber.h"

namespace {

namespace Sec = Net::Halvard::Core::Security;

// The key, IV and payload are made before the loop, so only the encrypt and decrypt round trip is
// timed, with the same inputs on each pass.
void BM_CipherEncryptDecrypt1KiB(benchmark::State& state) {
    const Sec::Bytes key = Sec::Cipher::GenerateKey();
    const Sec::Bytes iv = Sec::Cipher::GenerateIv();
    const Sec::Bytes payload(1024, 0x5a);
    for (auto _ : state) {
        const auto package =
            Sec::Cipher::Encrypt(Sec::ByteView(payload), Sec::ByteView(key), Sec::ByteView(iv));
        const auto back =
            Sec::Cipher::Decrypt(Sec::ByteView(*package), Sec::ByteView(key), Sec::ByteView(iv));
        benchmark::DoNotOptimize(back->data());
    }
    // Each pass counts its 1024 payload bytes once though they are both packed and unpacked, so
    // the rate shown is for the round trip.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_CipherEncryptDecrypt1KiB)->Unit(benchmark::kMicrosecond);

// The sum carries over, so each add works on the last one's result: after n passes it holds 3n.
void BM_SecureIntAdd(benchmark::State& state) {
    Sec::SecureInt total = 0;
    Sec::SecureInt step = 3;
    for (auto _ : state) {
        total = total + step;
        benchmark::DoNotOptimize(total);
    }
    benchmark::DoNotOptimize(total.Value());
}
BENCHMARK(BM_SecureIntAdd);

}  // namespace
