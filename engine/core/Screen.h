#pragma once

namespace engine {

// Window size in pixels (default 540x960); the window backend keeps it current.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
