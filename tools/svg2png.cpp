// svg2png IN.svg OUT.png: draws an SVG at its own size with SDL2_image and writes it as a PNG.
// Used to make the PNG icons that ship in assets/ from their SVG sources in assets/Art/.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: svg2png IN.svg OUT.png\n");
        return 2;
    }
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "svg2png: %s\n", IMG_GetError());
        return 1;
    }
    SDL_Surface* surface = IMG_Load(argv[1]);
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
