// herodefence-manpage OUT: writes the manual page herodefence(6), made from the program's own
// option, command and key lists so that it says what the program does.
#include <cstdio>
#include <fstream>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/sdl/KeyboardShortcuts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: herodefence-manpage OUT\n");
        return 2;
    }
    std::vector<CommandLine::Key> keys;
    for (const KeyboardShortcuts::KeyUse& key : KeyboardShortcuts::Keys()) keys.push_back({key.key, key.effect});
    const ManualPage page = CommandLine::Manual("herodefence " HERODEFENCE_VERSION, HERODEFENCE_RELEASE_DATE, keys);
    std::ofstream out(argv[1], std::ios::binary);
    out << page.Render();
    out.close();
    if (!out) {
        std::fprintf(stderr, "herodefence-manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
