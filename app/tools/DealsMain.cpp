// klondike-deals: writes batches of easy deals sorted by how a greedy play-out fares with them,
// the stored-deal text the game ships, and sorts such a batch.
//
//   klondike-deals batch --out DIR [--draw 1|3] [--seed N] [--max-tries N]
//       writes DIR/Draw1.txt (or Draw3.txt), rewritten after every deal
//   klondike-deals sort --out DIR
//       reads DIR/Draw1.txt, writes DIR/yourtextfile.txt ordered by result and move count

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Files.h"
#include "table/model/SolitaireRandom.h"
#include "table/tools/DealBatch.h"

namespace {

// Parse fills this in and main hands it to Batch or Sort. An empty seed makes Batch use the
// default-constructed generator, so 0 remains a seed the user can ask for.
struct Options {
    std::string command;
    std::filesystem::path out;
    int draw = 1;
    std::optional<unsigned> seed;
    int maxTries = 200000;
};

// Exit code 2 marks a bad command line, while a run that fails returns 1.
int Usage() {
    std::fputs("usage: klondike-deals batch --out DIR [--draw 1|3] [--seed N] [--max-tries N]\n"
               "       klondike-deals sort --out DIR\n",
               stderr);
    return 2;
}

// Accepts the text only if the number uses all of it, so "12x" fails although 12 has by then been
// stored in value. Callers therefore have to drop the result on false, as Parse does by giving up
// altogether. A number too large for T fails too.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

std::optional<Options> Parse(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    Options o;
    o.command = argv[1];
    if (o.command != "batch" && o.command != "sort") return std::nullopt;
    // Arguments are taken in pairs: the body steps i once more to fetch the value, so a flag at
    // the very end fails. If a flag is repeated, the later value wins.
    for (int i = 2; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string_view value = argv[++i];
        if (flag == "--out") {
            o.out = std::filesystem::path(value);
        } else if (flag == "--draw") {
            if (!ParseNumber(value, o.draw) || (o.draw != 1 && o.draw != 3)) return std::nullopt;
        } else if (flag == "--seed") {
            // Parsed into a plain local because from_chars needs an integer, not an optional.
            unsigned seed = 0;
            if (!ParseNumber(value, seed)) return std::nullopt;
            o.seed = seed;
        } else if (flag == "--max-tries") {
            if (!ParseNumber(value, o.maxTries) || o.maxTries < 1) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (o.out.empty()) return std::nullopt;
    return o;
}

// Progress goes to stderr and only the finished file's path to stdout, so a script can capture the
// path.
int Batch(const Options& o) {
    SolitaireRandom random = o.seed ? SolitaireRandom(*o.seed) : SolitaireRandom();
    const std::filesystem::path file = o.out / (o.draw == 1 ? "Draw1.txt" : "Draw3.txt");
    bool written = true;
    int deals = 0;
    const auto batch = deal_batch::MakeBatch(o.draw, random, o.maxTries,
                                             [&](const std::string& text, const std::string& percent) {
                                                 ++deals;
                                                 std::fprintf(stderr, "deal %d: %s\n", deals, percent.c_str());
                                                 // One failed write makes this false for good, and
                                                 // the short circuit then skips all later writes, so
                                                 // a late success cannot hide an early failure.
                                                 written = written && engine::Files::WriteAtomic(file, text);
                                             });
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    if (!batch) {
        // The count of reported deals doubles as the index of the category that was still being
        // looked for: after 2 deals, entry 2, the third, is the one that was missed.
        const deal_batch::Category missed = deal_batch::BatchCategories()[static_cast<size_t>(deals)];
        std::fprintf(stderr, "no %s deal in %d to %d moves within %d tries\n", missed.solved ? "solved" : "unsolved",
                     missed.lower, missed.upper - 1, o.maxTries);
        return 1;
    }
    std::printf("%s\n", file.c_str());
    return 0;
}

// Reads Draw1.txt whatever --draw says, and writes the result to a second file, so the input keeps
// its order.
int Sort(const Options& o) {
    const std::filesystem::path in = o.out / "Draw1.txt";
    const std::optional<std::string> text = engine::Files::Read(in);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", in.c_str());
        return 1;
    }
    const std::filesystem::path file = o.out / "yourtextfile.txt";
    if (!engine::Files::WriteAtomic(file, deal_batch::SortedDealList(deal_batch::ReadDealList(*text)))) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("%s\n", file.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) return Usage();
    // Parse lets only the two command names through, so anything that isn't "batch" is "sort"
    // here.
    return options->command == "batch" ? Batch(*options) : Sort(*options);
}
