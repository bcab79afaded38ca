/*
 * Moves a set of attachment configurations into shared, read-only storage that several skeletons
 * can hold.
 */
#include "bvskel/CustomAttachmentConfigs.hpp"

#include <utility>

namespace bvskel {

std::shared_ptr<const CustomAttachmentConfigs> customAttachments(CustomAttachmentConfigs configs) {
    return std::make_shared<const CustomAttachmentConfigs>(std::move(configs));
}

}  // namespace bvskel
