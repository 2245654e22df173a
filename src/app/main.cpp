#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"

int main(int argc, char** argv) {
    int frames = 0;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") headless = true;
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    rf::Engine engine;
    for (int f = 0; f < frames; ++f) engine.frame(1.0 / 60.0);
    std::printf("ran %d frames%s\n", frames, headless ? " headless" : "");
    return 0;
}
