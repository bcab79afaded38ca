/*
 * Runs the game on a desktop host, whose launch image is put up before the game is built and the
 * loop starts.
 */
#include "CommandLine.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/DesktopHost.hpp"

int main(int argc, char** argv) {
    return apps::run(apps::Program::Game, argc, argv, [](const apps::Options& options) {
        host::DesktopHost host(options.host);
        host.setIcon("Icon.png");
        host.showLaunchImage({"Default.png", "Default-568h@2x.png", "Default-Portrait~ipad.png"});
        game::Fiestora game(host.runtime());
        host.run();
    });
}
