/*
 * Owns a uniquely named folder for the life of one object, with helpers to put raw bytes in files,
 * read them back and list the damaged copies beside a file. The helpers are static and take full
 * paths, so callers join names with operator/ first.
 */
#pragma once

// A fresh folder under /tmp for one test, removed with everything in it afterwards.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "klondike-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs tmpl's writable buffer; path_ copies the
        // result before tmpl goes.
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // This overload reports file errors through ec, since an exception leaving a destructor
        // would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    static void Write(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The damaged copies kept aside beside file (<name>.bad-...), in name order.
    static std::vector<std::filesystem::path> AsideCopies(const std::filesystem::path& file) {
        std::vector<std::filesystem::path> found;
        // For save.json the prefix is save.json.bad-, and rfind from 0 matches it only at the
        // start of a name.
        const std::string prefix = file.filename().string() + ".bad-";
        for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
            if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
        // directory_iterator promises no order.
        std::sort(found.begin(), found.end());
        return found;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace testsupport
