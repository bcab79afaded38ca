/*
 * Builds nodes for a skeleton's custom attachments and later lets its events act on them. The type
 * prefix selects a builder, and the name selects an entry in the shared configuration. Emitters
 * are also recorded by name when they are built, because an event carries only a name and has to
 * find the live nodes through that record. Each recorded emitter must be forgotten when its node
 * goes, or events would keep driving it. Sounds need no node and are looked up in the
 * configuration when the event comes.
 */
#include "bvskel/CustomAttachments.hpp"

#include <utility>

#include <fmt/format.h>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvskel/BVSkeleton.hpp"
#include "bvskel/CustomAttachmentConfigs.hpp"
#include "engine/core/Error.hpp"

namespace bvskel {

using engine::Node;
using engine::Ref;

namespace {

[[noreturn]] void fail(std::string_view text) {
    throw engine::Error(fmt::format("BVSkeleton : ERROR : {}", text));
}

// The result refers into the map, so it is valid only as long as the configuration that holds it.
template <typename Entry>
const Entry& entryOf(const std::map<std::string, Entry>& category, std::string_view title, const std::string& name) {
    const auto found = category.find(name);
    if (found == category.end()) fail(fmt::format("Missing {} customAttachment \"{}\" config", title, name));
    return found->second;
}

}  // namespace

// A null configuration becomes an empty one, so lookups need no null check and a missing name is
// reported in the usual way.
CustomAttachments::CustomAttachments(SkeletonContext& context, BVSkeleton& skeleton,
                                     std::shared_ptr<const CustomAttachmentConfigs> configs)
    : context_(context), skeleton_(skeleton), configs_(configs ? std::move(configs) : customAttachments({})) {}

Ref<Node> CustomAttachments::create(const CustomName& name) {
    Ref<Node> node = build(name.customAttachmentType, name.customAttachmentName);
    // Catches a group factory that returns null, which would otherwise pass for an attachment
    // without an image.
    if (!node) fail("Error creating CustomAttachment - cannot be nil");
    return node;
}

Ref<Node> CustomAttachments::build(std::string_view type, const std::string& name) {
    if (type == "_txt") return context_.ui.style.newText(entryOf(configs_->text, "Text", name));
    if (type == "_em") return buildEmitter(name);
    if (type == "_bt") return buildButton(name);
    if (type == "_img") return buildImage(name);
    if (type == "_box") return context_.ui.style.newBox(entryOf(configs_->box, "Box", name));
    if (type == "_group") return entryOf(configs_->group, "Group", name)(skeleton_);
    fail("Unknown customAttachment type");
}

Ref<Node> CustomAttachments::buildEmitter(const std::string& name) {
    const auto emitter =
        bvkit::BVParticleLoader::newEmitter(context_.ui.core, entryOf(configs_->emitter, "Emitter", name));
    // A multimap, because two slots may show the same name at once; an event for that name then
    // reaches both emitters.
    emitters_.emplace(name, emitter);
    return emitter;
}

Ref<Node> CustomAttachments::buildButton(const std::string& name) {
    const auto& config = entryOf(configs_->button, "Button", name);
    if (const auto* old = std::get_if<bvkit::ButtonOldConfig>(&config)) {
        return std::make_shared<bvkit::ButtonOld>(context_.ui, *old);
    }
    // Adopting ties the button to the skeleton as a child game object, which the old kind of
    // button does not get here.
    return skeleton_.adopt(std::make_shared<ButtonSkeleton>(context_, std::get<ButtonSkeletonConfig>(config)));
}

Ref<Node> CustomAttachments::buildImage(const std::string& name) {
    if (const auto& style = entryOf(configs_->image, "Image", name)) return context_.ui.style.newImage(*style);
    return std::make_shared<engine::Group>();
}

void CustomAttachments::forget(const Node& image) {
    // Compares the node itself and not its name, so another emitter of the same name stays
    // recorded. For a node that is no emitter nothing happens.
    std::erase_if(emitters_, [&image](const auto& entry) { return entry.second.get() == &image; });
}

void CustomAttachments::carryOut(const CustomName& name, std::string_view action) {
    if (name.customAttachmentType == "_em") return driveEmitters(name.customAttachmentName, action);
    if (name.customAttachmentType == "_snd") return driveSound(name.customAttachmentName, action);
    fail("Unknown CustomEvent type " + name.customAttachmentType);
}

void CustomAttachments::driveEmitters(const std::string& name, std::string_view action) {
    const auto [first, last] = emitters_.equal_range(name);
    // An empty range only warns: the loop below then has nothing to visit.
    if (first == last) warn(fmt::format("emitter {} is not instanced. Failed on event string {}.", name, action));
    // A copy, since an emitter's listeners may change what the slots show.
    for (const auto& [_, emitter] : decltype(emitters_)(first, last)) {
        if (action == "startEmitter") {
            emitter->start();
        } else if (action == "stopEmitter") {
            emitter->stop();
        } else {
            warn(fmt::format("unknown action {} for emitter {}.", action, name));
        }
    }
}

void CustomAttachments::driveSound(const std::string& name, std::string_view action) {
    const auto found = configs_->sound.find(name);
    if (found == configs_->sound.end()) {
        return warn(fmt::format("sound {} is not configured. Failed on event string {}.", name, action));
    }
    const bvkit::SoundRef sound = found->second;
    if (action == "startSound") {
        context_.ui.audio.playSound(sound);
    } else if (action == "startOnceSound") {
        // Only the first insertion succeeds. Two "startOnceSound" events in a row play the sound
        // once; after a "stopSound" has erased the mark, the next one plays it again.
        if (startedOnceSounds_.emplace(name, sound).second) context_.ui.audio.playSound(sound);
    } else if (action == "stopSound") {
        context_.ui.audio.stopSound(sound);
        startedOnceSounds_.erase(name);
    } else {
        warn(fmt::format("unknown action {} for sound {}.", action, name));
    }
}

void CustomAttachments::stopAll() {
    // Walks a copy for the same reason as the event handling: stopping an emitter may change the
    // record.
    for (const auto& [_, emitter] : decltype(emitters_)(emitters_)) {
        emitter->stop();
    }
    for (const auto& [_, sound] : startedOnceSounds_) {
        context_.ui.audio.stopSound(sound);
    }
}

void CustomAttachments::warn(std::string_view text) const {
    context_.ui.core.print(fmt::format("BVSkeleton : WARNING : {}", text));
}

}  // namespace bvskel
