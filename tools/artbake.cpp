// Draws the whole art kit once and writes the packed atlas the game reads at
// start-up instead of drawing (the build runs it; see CMakeLists.txt):
//   artbake OUT.bin
// The file is keyed like the game's own check (barricade::GameArtKey), so a
// game built from other art, or run with another display font, passes it over.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/game_assets.h"
#include "engine/render/atlas.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artbake OUT.bin\n");
        return 2;
    }
    const std::string out = argv[1];
    const auto t0 = std::chrono::steady_clock::now();
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(out).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (!barricade::BakeGameArt(out)) {
        std::fprintf(stderr, "artbake: cannot write %s\n", out.c_str());
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("artbake: %d pages, %ju bytes in %s (%.0f ms)\n", eng::SpriteAtlas::PageCount(),
                static_cast<uintmax_t>(std::filesystem::file_size(out, ec)), out.c_str(), ms);
    return 0;
}
