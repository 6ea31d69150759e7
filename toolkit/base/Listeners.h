#pragma once

#include <functional>
#include <utility>
#include <vector>

// A list of callbacks run in the order they were added (`list += fn`).
template <class... Args>
class Listeners {
public:
    Listeners& operator+=(std::function<void(Args...)> fn) {
        if (fn) fns_.push_back(std::move(fn));
        return *this;
    }
    void Invoke(Args... args) const {
        // By index over the count at the start: a listener may add another while running.
        for (size_t i = 0, n = fns_.size(); i < n; ++i) {
            auto fn = fns_[i];
            fn(args...);
        }
    }
    bool empty() const { return fns_.empty(); }
    void Clear() { fns_.clear(); }

private:
    std::vector<std::function<void(Args...)>> fns_;
};
