#include "host/StandIns/RateAppStandIn.hpp"

#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {

bool RateAppStandIn::show(const engine::RateAppOptions& options) {
    context_.journal.add("storePage",
                         {{"package", options.androidAppPackageName}, {"stores", options.supportedAndroidStores}});
    context_.dialogs.showAlert(
        {"Test store", "A phone would now open the store page of " + options.androidAppPackageName + ".", {"OK"}});
    return true;
}

}  // namespace host
