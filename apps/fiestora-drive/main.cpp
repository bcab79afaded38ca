#include <iostream>

#include "CommandLine.hpp"
#include "drive/Driver.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/HeadlessHost.hpp"

int main(int argc, char** argv) {
    return apps::run(apps::Program::Driver, argc, argv, [](const apps::Options& options) {
        host::HeadlessHost host(options.host, options.now);
        game::Fiestora game(host.runtime());
        drive::Driver(host).serve(std::cin, std::cout);
    });
}
