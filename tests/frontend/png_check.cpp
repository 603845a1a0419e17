// png_check WIDTH HEIGHT FILE...: exits 0 when every file is a WIDTH × HEIGHT PNG that is neither blank
// nor uniform; else names each bad file on stderr and exits 1.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PngCheck.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: png_check WIDTH HEIGHT FILE...\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    int bad = 0;
    for (int i = 3; i < argc; ++i) {
        std::string why;
        if (frontendtest::checkScreenshot(argv[i], width, height, why)) continue;
        std::fprintf(stderr, "png_check: %s\n", why.c_str());
        ++bad;
    }
    std::printf("png_check: %d of %d screenshots good\n", argc - 3 - bad, argc - 3);
    return bad ? 1 : 0;
}
