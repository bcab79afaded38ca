/*
 * Plays the game on a headless host by commands from standard input, with the clock record made
 * first so that it outlives the host and the game that runs on it.
 */
#include <iostream>

#include "CommandLine.hpp"
#include "drive/ClockRecord.hpp"
#include "drive/Driver.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/HeadlessHost.hpp"

int main(int argc, char** argv) {
    return apps::run(apps::Program::Driver, argc, argv, [](const apps::Options& options) {
        drive::ClockRecord clock(options.host.data);
        host::HeadlessHost host(options.host,
                                options.now ? *options.now : clock.start(host::HeadlessHost::kDefaultNow));
        game::Fiestora game(host.runtime());
        drive::Driver(host, &clock).serve(std::cin, std::cout);
    });
}
