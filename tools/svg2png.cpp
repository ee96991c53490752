// svg2png IN.svg OUT.png [SIZE]: draws an SVG with SDL2_image, at its own size or scaled to
// SIZE x SIZE pixels, and writes it as a PNG. Used to make the PNG icons that ship in assets/ from
// their SVG sources in assets/Art/, and the program's icon at the sizes a desktop asks for.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: svg2png IN.svg OUT.png [SIZE]\n");
        return 2;
    }
    int size = 0;
    if (argc == 4) {
        char* end = nullptr;
        const long wanted = std::strtol(argv[3], &end, 10);
        if (*argv[3] == '\0' || *end != '\0' || wanted < 1 || wanted > 4096) {
            std::fprintf(stderr, "svg2png: SIZE must be a whole number of pixels from 1 to 4096, not '%s'\n", argv[3]);
            return 2;
        }
        size = static_cast<int>(wanted);
    }
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "svg2png: %s\n", IMG_GetError());
        return 1;
    }
    SDL_Surface* surface = nullptr;
    if (size == 0) {
        surface = IMG_Load(argv[1]);
    } else if (SDL_RWops* file = SDL_RWFromFile(argv[1], "rb")) {
        surface = IMG_LoadSizedSVG_RW(file, size, size);
        SDL_RWclose(file);
    }
    if (!surface) {
        std::fprintf(stderr, "svg2png: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const int status = IMG_SavePNG(surface, argv[2]);
    if (status != 0) std::fprintf(stderr, "svg2png: cannot write %s: %s\n", argv[2], IMG_GetError());
    SDL_FreeSurface(surface);
    IMG_Quit();
    return status == 0 ? 0 : 1;
}
