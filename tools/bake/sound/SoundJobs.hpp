/// Bakes the notes, the backing band and the effects, as the tables in recipes/sounds/ say.
#pragma once

#include "bake/Job.hpp"

namespace bake {

/// One job for each row of each table in `tables`; the files go below `sounds`.
Jobs soundJobs(const Path& tables, const Path& sounds);

}  // namespace bake
