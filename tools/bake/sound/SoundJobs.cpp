/*
 * Turns each row of the sound tables into a job that renders and writes its files. Tables are
 * parsed and recipes read while the jobs are built, so a malformed row throws here and not when
 * its job runs. Each job carries copies of its recipes and a share in one synthesizer, so it
 * outlives the call that made it.
 */
#include "bake/sound/SoundJobs.hpp"

#include <exception>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bake/sound/SoundRecipe.hpp"
#include "bake/sound/SoundRenderer.hpp"
#include "bake/sound/Synthesizer.hpp"

namespace bake {
namespace {

using Json = nlohmann::json;

constexpr const char* kSoundFont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";

Job rowJob(const Path& table, const Json& row, const Path& sounds, const std::shared_ptr<Synthesizer>& synthesizer) {
    const std::vector<SoundRecipe> recipes = readSoundRecipes(row);
    // The recipe text is the merged row, so a changed default shows in it as well.
    Job job{.source = table, .recipe = row.dump(), .run = [recipes, sounds, synthesizer] {
                for (const SoundRecipe& recipe : recipes) {
                    writeSound(sounds / recipe.file, renderSound(recipe, *synthesizer));
                }
            }};
    for (const SoundRecipe& recipe : recipes) {
        job.outputs.push_back(sounds / recipe.file);
    }
    return job;
}

}  // namespace

Jobs soundJobs(const Path& tables, const Path& sounds) {
    // Decoding instruments is most of the work, so all the jobs share one synthesizer.
    const auto synthesizer = std::make_shared<Synthesizer>(kSoundFont);
    Jobs jobs;
    for (const Path& file : filesBelow(tables)) {
        // Stays empty until the first row is reached, so a file that fails to parse is reported
        // without a sound's name.
        std::string place;
        try {
            const Json table = Json::parse(readFile(file));
            for (const Json& sound : table.at("sounds")) {
                place = sound.value("file", "a sound") + ": ";
                // Merging replaces whole fields: a row with its own "layers" drops the default
                // list and does not add to it.
                Json row = table.value("defaults", Json::object());
                row.update(sound);
                jobs.push_back(rowJob(file, row, sounds, synthesizer));
            }
        } catch (const std::exception& error) {
            throw SourceError(file, place + error.what());
        }
    }
    return jobs;
}

}  // namespace bake
