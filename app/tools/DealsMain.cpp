// klondike-deals: writes batches of easy deals sorted by how a greedy play-out fares with them,
// the stored-deal text the game ships, and sorts such a batch. `klondike-deals --help` says how.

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

// Parse fills this and Batch or Sort reads it. An empty path means the option was not given; for a
// valid command Parse replaces the empty paths with defaults before it returns.
struct Options {
    std::string command;
    std::filesystem::path out;  // batch: the folder of Draw1.txt / Draw3.txt; sort: of the default names
    std::filesystem::path in;   // sort: the list to read
    std::filesystem::path to;   // sort: the sorted list
    int draw = 1;
    // Kept optional so that --seed 0 differs from no seed at all.
    std::optional<unsigned> seed;
    int maxTries = 200000;
    bool help = false;
};

// Joins the text of each category with a comma and a space. The help takes its bands from the same
// BatchCategories that names them elsewhere, so the wording needs no second list here.
std::string Bands(int draw) {
    std::string text;
    for (const deal_batch::Category& c : deal_batch::BatchCategories(draw))
        text += (text.empty() ? "" : ", ") + deal_batch::CategoryText(c);
    return text;
}

std::string UsageText() {
    return "usage: klondike-deals batch --out DIR [--draw 1|3] [--seed N] [--max-tries N]\n"
           "       klondike-deals sort [--out DIR] [--in FILE] [--to FILE]\n"
           "       klondike-deals --help\n"
           "\n"
           "batch  writes four easy deals, each found by playing easy deals out greedily, to DIR/Draw1.txt\n"
           "       (DIR/Draw3.txt with --draw 3), one line per deal: yes or no, the moves, the cards.\n"
           "       Draw 1: " + Bands(1) + ".\n"
           "       Draw 3: " + Bands(3) + ".\n"
           "       The same --seed writes the same file. Each deal gives up after --max-tries easy deals\n"
           "       (200000); then nothing is written and the old file stays as it was.\n"
           "sort   reads a deal list (--in, default DIR/Draw1.txt) and writes it ordered by result and move\n"
           "       count under a header line (--to, default DIR/yourtextfile.txt); DIR is the current folder\n"
           "       unless --out names one.\n";
}

// Prints the error and the full help to stderr. Status 2 marks a bad command line, while Batch and
// Sort return 1 when the work itself fails.
int Usage(const std::string& error) {
    std::fprintf(stderr, "klondike-deals: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
}

// Accepts the text only if the number uses all of it: for "12x" from_chars stops at the x, so end
// is not the end of the text and the result is false. Empty text, a leading space or plus sign,
// and a number too large for T fail too, as does "-1" when T is unsigned.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// Reads argv into `o`; an error message when it is not a command line of the tool.
std::optional<std::string> Parse(int argc, char** argv, Options& o) {
    // Help is looked for in every argument before anything is checked, so it wins even beside an
    // unknown command or in the place of an option's value.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            o.help = true;
            return std::nullopt;
        }
    if (argc < 2) return "no command";
    o.command = argv[1];
    if (o.command != "batch" && o.command != "sort") return "unknown command " + o.command;
    const bool batch = o.command == "batch";
    // Options come in pairs, and the ++i below takes the value: with --out at 2 and its folder at
    // 3, the next round starts at 4. A last word without a value is reported before its name is
    // looked at. When an option is repeated, the later value stands.
    for (int i = 2; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return flag + " needs a value";
        const std::string_view value = argv[++i];
        if (flag == "--out") {
            o.out = std::filesystem::path(value);
        } else if (flag == "--in" && !batch) {
            o.in = std::filesystem::path(value);
        } else if (flag == "--to" && !batch) {
            o.to = std::filesystem::path(value);
        } else if (flag == "--draw" && batch) {
            if (!ParseNumber(value, o.draw) || (o.draw != 1 && o.draw != 3)) return "--draw is 1 or 3";
        } else if (flag == "--seed" && batch) {
            unsigned seed = 0;
            if (!ParseNumber(value, seed)) return "--seed needs a whole number";
            o.seed = seed;
        } else if (flag == "--max-tries" && batch) {
            if (!ParseNumber(value, o.maxTries) || o.maxTries < 1) return "--max-tries needs a whole number from 1";
        } else {
            return "unknown option " + flag + " for " + o.command;
        }
    }
    // This check has to precede the default below, which would turn a missing folder into the
    // current one. Sort may go without --out, batch may not.
    if (batch && o.out.empty()) return "batch needs --out DIR";
    if (o.out.empty()) o.out = ".";
    // The defaults wait until all options are read because they build on the final folder. For
    // example, "sort --to x.txt --out d" reads d/Draw1.txt and writes x.txt, whichever option
    // comes first.
    if (o.in.empty()) o.in = o.out / "Draw1.txt";
    if (o.to.empty()) o.to = o.out / "yourtextfile.txt";
    return std::nullopt;
}

// Returns the exit status: 0 once the file is written, 1 if a deal was missed or the write failed.
int Batch(const Options& o) {
    // One generator serves the whole batch, so each deal depends on the numbers drawn for those
    // before it.
    SolitaireRandom random = o.seed ? SolitaireRandom(*o.seed) : SolitaireRandom();
    const std::filesystem::path file = o.out / (o.draw == 1 ? "Draw1.txt" : "Draw3.txt");
    int deals = 0;
    // The callback ignores the deal's texts and only counts. Progress goes to stderr, which leaves
    // stdout with just the closing line.
    const deal_batch::Batch batch =
        deal_batch::MakeBatch(o.draw, random, o.maxTries, [&](const std::string&, const std::string&) {
            std::fprintf(stderr, "deal %d of 4 found\n", ++deals);
        });
    // A missed category ends the run before the write below, so a partial batch never reaches the
    // file.
    if (batch.missed) {
        std::fprintf(stderr, "klondike-deals: no draw-%d deal %s within %d tries; %s not written\n", o.draw,
                     deal_batch::CategoryText(*batch.missed).c_str(), o.maxTries, file.c_str());
        return 1;
    }
    // Whole or not at all: a temporary file renamed over the old one.
    if (!engine::Files::WriteAtomic(file, batch.text)) {
        std::fprintf(stderr, "klondike-deals: cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("wrote %s (4 deals, draw %d)\n", file.c_str(), o.draw);
    return 0;
}

// The input is read completely into memory before the output is written, so --in and --to may name
// the same file.
int Sort(const Options& o) {
    const std::optional<std::string> text = engine::Files::Read(o.in);
    if (!text) {
        std::fprintf(stderr, "klondike-deals: cannot read %s\n", o.in.c_str());
        return 1;
    }
    // The count printed at the end is the number of records this call returned, not a count of
    // lines in the input.
    const std::vector<SavedSolitaire> records = deal_batch::ReadDealList(*text);
    if (!engine::Files::WriteAtomic(o.to, deal_batch::SortedDealList(records))) {
        std::fprintf(stderr, "klondike-deals: cannot write %s\n", o.to.c_str());
        return 1;
    }
    std::printf("wrote %s (%zu deals of %s, by result and move count)\n", o.to.c_str(), records.size(), o.in.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Parse returns a message only on failure, so an empty optional means the options can be used.
    // Help that was asked for goes to stdout with status 0, unlike the help shown after an error.
    if (const std::optional<std::string> error = Parse(argc, argv, options)) return Usage(*error);
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // Parse lets only "batch" and "sort" through, so anything other than batch is sort here.
    return options.command == "batch" ? Batch(options) : Sort(options);
}
