// rovanta: the game, its headless runner and its tools for looking at it.
#include <malloc.h>

#include <cstdio>
#include <variant>

#include "app/command_line.h"
#include "app/program.h"

int main(int argc, char** argv) {
    // glibc gives every thread that allocates a malloc arena of its own (llvmpipe's, the mesh
    // colliders' and the sounds' workers, OpenAL's), each holding its pages; two are enough for a
    // game whose allocating is nearly all on the main thread.
    mallopt(M_ARENA_MAX, 2);
    auto parsed = app::parseCommandLine(argc, argv);
    if (auto* error = std::get_if<app::ParseError>(&parsed)) {
        std::fprintf(stderr, "rovanta: %s\n%s", error->message.c_str(), app::usage().c_str());
        return 2;
    }
    const auto& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("rovanta %s\n", app::kVersion);
        return 0;
    }
    return app::runProgram(options);
}
