// Writes the application icon at the desktop's usual sizes, as the icon theme
// lays them out, for the install rules:
//   appicon OUT-DIR   ->  OUT-DIR/<n>x<n>/apps/<package id>.png, n = 16 ... 512
// The drawing is the art kit's; this only sizes and saves it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/art/ui_art.h"
#include "engine/render/png.h"
#include "engine/resources/platform_info.h"

namespace art = barricade::content::art;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: appicon OUT-DIR\n");
        return 2;
    }
    eng::PlatformInfo::SetExecutablePath(argv[0]);
    // Without the hand the icon is an empty tile: better no icon than that one.
    if (!art::ArtMap("logo.txt", "hand")) {
        std::fprintf(stderr, "appicon: the logo's pixel maps are missing from %s\n",
                     eng::PlatformInfo::AssetsDir().c_str());
        return 1;
    }
    const std::filesystem::path out = argv[1];
    for (int size : {16, 22, 24, 32, 48, 64, 96, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = out / (n + "x" + n) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string error;
        const std::string file = (dir / (std::string(eng::PlatformInfo::PackageId()) + ".png")).string();
        if (!eng::WritePng(file, art::DrawAppIcon(size), &error, 9)) {
            std::fprintf(stderr, "appicon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
