/*
 * Builds a `SkeletonData` from parsed JSON, section by section in an order that matters. Each name
 * is looked up in what has already been read: slots need the bones, skins need the slots, and
 * animations need all of these and the event definitions. Every animation track goes through
 * `readKeys`, which checks times, value counts and easings and leaves the meaning of the values to
 * a function passed in. The code relies on `JsonEntry::fail` not returning, since what follows a
 * failed check uses the value that was checked.
 */
#include "engine/skeleton/SkeletonReader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.hpp"
#include "engine/core/JsonEntry.hpp"

namespace engine {
namespace {

/// What stands in a key between its time and its easing.
using Values = std::span<const JsonEntry>;

// The counts leave out the key's time and its easing. Without `eased`, a text at the end is always
// taken as a value.
struct KeyShape {
    std::size_t fewestValues = 1;
    std::size_t mostValues = 1;
    bool eased = true;
};

constexpr KeyShape kOneValue{1, 1};
constexpr KeyShape kTwoValues{2, 2};
constexpr KeyShape kOneOrTwoValues{1, 2};
constexpr KeyShape kSwitch{1, 1, false};
constexpr KeyShape kEvent{1, 2, false};

// Gives 0 for every share below 1, so 0.99 still yields 0, and then jumps to 1.
double holdUntilKey(double share) {
    return share < 1 ? 0 : 1;
}

// "step" is dealt with here, before the named easings are searched.
easing::Curve readEasing(const JsonEntry& entry) {
    const std::string name = entry.text();
    if (name == "step") return {holdUntilKey};
    const easing::Curve* found = easing::find(name);
    if (!found) entry.fail(fmt::format("unknown easing \"{}\"", name));
    return *found;
}

// With a single value, front and back are the same entry, so a scale key of [0, 2] yields 2 for
// both axes. The span must not be empty.
Point factorsOf(Values values) {
    return {values.front().number(), values.back().number()};
}

Point readScale(const JsonEntry& entry) {
    if (entry.isNumber()) return {entry.number(), entry.number()};
    const auto factors = entry.items();
    if (factors.size() != 2) entry.fail("expected a number or [x, y]");
    return factorsOf(factors);
}

// The range is checked while the number is still a double, because casting one that does not fit
// an int is undefined. 2.5 fails, and so does the lowest int, as its magnitude exceeds the
// highest.
int readWhole(const JsonEntry& entry) {
    const double number = entry.number();
    if (number != std::floor(number) || std::abs(number) > std::numeric_limits<int>::max()) {
        entry.fail("expected a whole number");
    }
    return static_cast<int>(number);
}

// A field that the entry lacks keeps what `event` already holds. That lets the same function fill
// a fresh definition and override parts of a copy of one.
void readEventValues(const JsonEntry& entry, SkeletonEvent& event) {
    entry.allowOnly({"int", "float", "string"});
    if (const auto whole = entry.find("int")) event.intValue = readWhole(*whole);
    event.floatValue = entry.numberOr("float", event.floatValue);
    event.stringValue = entry.textOr("string", event.stringValue);
}

class Reader {
public:
    explicit Reader(double scale) : scale_(scale) {}

    // Callable on an rvalue only, because it moves the result out and leaves the reader spent.
    SkeletonData read(const JsonEntry& file) && {
        file.allowOnly({"skeleton", "bones", "slots", "skins", "events", "animations"});
        if (const auto header = file.find("skeleton")) {
            header->allowOnly({"width", "height"});
            data_.header = {header->numberOr("width", 0), header->numberOr("height", 0)};
        }
        for (const JsonEntry& bone : file.at("bones").items()) {
            readBone(bone);
        }
        const auto slots = file.itemsOf("slots");
        for (const JsonEntry& slot : slots) {
            readSlot(slot);
        }
        for (const auto& [name, skin] : file.membersOf("skins")) {
            // The reference from `emplace_back` lasts only until `skins` grows again, which
            // `readSkin` does not cause.
            readSkin(name == data_.defaultSkin.name ? data_.defaultSkin : data_.skins.emplace_back(Skin{name}), skin);
        }
        // Only now is it known which names the skins define.
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            // `readSlot` appends exactly one slot for each entry, so the same index serves both
            // lists.
            if (const auto name = slots[slot].find("attachment")) data_.slots[slot].attachment = shown(slot, *name);
        }
        for (const auto& [name, values] : file.membersOf("events")) {
            // The subscript creates the definition, so an event without any fields is recorded
            // too.
            readEventValues(values, eventDefinitions_[name]);
        }
        for (const auto& [name, animation] : file.membersOf("animations")) {
            readAnimation(data_.animations.emplace_back(Animation{name}), animation);
        }
        return std::move(data_);
    }

private:
    // `user` is the entry that gets the blame when the name is unknown.
    std::size_t boneNamed(const std::string& name, const JsonEntry& user) const {
        const auto index = data_.findBone(name);
        if (!index) user.fail(fmt::format("unknown bone \"{}\"", name));
        return *index;
    }

    std::size_t slotNamed(const std::string& name, const JsonEntry& user) const {
        const auto index = data_.findSlot(name);
        if (!index) user.fail(fmt::format("unknown slot \"{}\"", name));
        return *index;
    }

    // Fields in the entry replace those of `placement` and do not add to them; missing ones are
    // inherited. With a scale of 1, a base at (10, 0) and an entry with only y = 5 give (10, 5).
    // The base must already be scaled, as only newly read positions are multiplied here.
    Placement readPlacement(const JsonEntry& entry, Placement placement = {}) const {
        if (const auto x = entry.find("x")) placement.position.x = x->number() * scale_;
        if (const auto y = entry.find("y")) placement.position.y = y->number() * scale_;
        placement.rotation = entry.numberOr("rotation", placement.rotation);
        if (const auto scale = entry.find("scale")) placement.scale = readScale(*scale);
        return placement;
    }

    void readBone(const JsonEntry& entry) {
        entry.allowOnly({"name", "parent", "x", "y", "rotation", "scale", "length", "flipX", "flipY"});
        BoneData bone{.name = entry.at("name").text(),
                      .setup = readPlacement(entry),
                      .length = entry.numberOr("length", 0) * scale_,
                      .flipX = entry.booleanOr("flipX", false),
                      .flipY = entry.booleanOr("flipY", false)};
        if (data_.findBone(bone.name)) entry.fail("the name is taken");
        // Looked up before this bone is added, so a bone can name neither itself nor a later one
        // as its parent. Parents therefore come before their children in `bones`.
        if (const auto parent = entry.find("parent")) bone.parent = boneNamed(parent->text(), entry);
        data_.bones.push_back(std::move(bone));
    }

    void readSlot(const JsonEntry& entry) {
        entry.allowOnly({"name", "bone", "attachment", "color", "alpha", "additive", "x", "y", "rotation", "scale"});
        SlotData slot{.name = entry.at("name").text(), .additiveBlending = entry.booleanOr("additive", false)};
        if (data_.findSlot(slot.name)) entry.fail("the name is taken");
        // A slot that names no bone belongs to the bone with the slot's own name, which must then
        // exist.
        slot.bone = boneNamed(entry.textOr("bone", slot.name), entry);
        if (const auto color = entry.find("color")) slot.color = color->color();
        // A separate alpha overrides the one that came with the colour.
        slot.color.a = entry.numberOr("alpha", slot.color.a);
        data_.slots.push_back(std::move(slot));
        // Pushed together with the slot, so that a slot index is valid in both vectors.
        slotPlacements_.push_back(readPlacement(entry));
    }

    void readSkin(Skin& skin, const JsonEntry& entry) {
        for (const auto& [slotName, attachments] : entry.members()) {
            const std::size_t slot = slotNamed(slotName, entry);
            for (const auto& [name, attachment] : attachments.members()) {
                define(skin, slot, name, readAttachment(attachment, name, slotPlacements_[slot]));
            }
        }
    }

    Attachment readAttachment(const JsonEntry& entry, const std::string& name, const Placement& ofSlot) const {
        // A bare text is the short form: it names the image, and the placement is that of the
        // slot.
        if (entry.isText()) return {.name = entry.text(), .placement = ofSlot};
        entry.allowOnly({"image", "type", "x", "y", "rotation", "scale", "width", "height"});
        const std::string type = entry.textOr("type", "region");
        if (type != "region" && type != "point") entry.fail(fmt::format("unknown type \"{}\"", type));
        return {.name = entry.textOr("image", name),
                .type = type == "region" ? Attachment::Type::Region : Attachment::Type::Point,
                .placement = readPlacement(entry, ofSlot),
                .size = {entry.numberOr("width", 0) * scale_, entry.numberOr("height", 0) * scale_}};
    }

    // Ids are shared by all skins: the same slot and name get the same id in each, which is what
    // lets a skin be exchanged. With three names known, a new one gets id 3 and the skin's list
    // grows to four, with empty entries for whatever it does not define. Names are only ever
    // added, so the resize never cuts anything off. Defining a name again in one skin replaces the
    // earlier attachment.
    AttachmentId define(Skin& skin, std::size_t slot, const std::string& name, Attachment attachment) {
        const AttachmentId id = data_.findAttachment(slot, name).value_or(data_.attachmentNames.size());
        if (id == data_.attachmentNames.size()) data_.attachmentNames.push_back({slot, name});
        skin.attachments.resize(data_.attachmentNames.size());
        skin.attachments[id] = std::move(attachment);
        return id;
    }

    /// A name that no skin defines is the image of that name.
    std::optional<AttachmentId> shown(std::size_t slot, const JsonEntry& entry) {
        if (entry.isNull()) return std::nullopt;
        const std::string name = entry.text();
        // Found even if only some other skin defines it; the default skin then gets no attachment
        // for it.
        if (const auto id = data_.findAttachment(slot, name)) return id;
        return define(data_.defaultSkin, slot, name, {.name = name, .placement = slotPlacements_[slot]});
    }

    // `lastKeyTime_` gathers the latest key over all tracks, so it is reset first and used for the
    // duration only after every track has been read. Keys up to 1.5 give a duration of 1.5 if none
    // is stated, while a stated duration of 1 fails.
    void readAnimation(Animation& animation, const JsonEntry& entry) {
        entry.allowOnly({"duration", "bones", "slots", "drawOrder", "events"});
        lastKeyTime_ = 0;
        for (const auto& [name, timelines] : entry.membersOf("bones")) {
            readBoneTimelines(animation, boneNamed(name, timelines), timelines);
        }
        for (const auto& [name, timelines] : entry.membersOf("slots")) {
            readSlotTimelines(animation, slotNamed(name, timelines), timelines);
        }
        animation.drawOrder = readKeys(entry, "drawOrder", kSwitch, [&](Values v) { return readDrawOrder(v[0]); });
        animation.events = readKeys(entry, "events", kEvent, [&](Values v) { return readEvent(v); });
        animation.duration = entry.numberOr("duration", lastKeyTime_);
        if (animation.duration < lastKeyTime_) entry.fail(fmt::format("a key at {} lies after the end", lastKeyTime_));
    }

    // Keys are relative to the setup pose, but what gets stored is the finished local value. A
    // setup rotation of 30 and a key of 15 store 45; a setup scale of 2 and a key of 1.5 store 3.
    // The setup position was scaled on reading, so only the key's offset is multiplied here.
    void readBoneTimelines(Animation& animation, std::size_t bone, const JsonEntry& entry) {
        entry.allowOnly({"translate", "rotate", "scale"});
        const Placement& setup = data_.bones[bone].setup;
        const auto position = [&](Values v) { return setup.position + factorsOf(v) * scale_; };
        const auto rotation = [&](Values v) { return setup.rotation + v[0].number(); };
        const auto scale = [&](Values v) {
            const Point factors = factorsOf(v);
            return Point{setup.scale.x * factors.x, setup.scale.y * factors.y};
        };
        add(animation.translations, bone, readKeys(entry, "translate", kTwoValues, position));
        add(animation.rotations, bone, readKeys(entry, "rotate", kOneValue, rotation));
        add(animation.scales, bone, readKeys(entry, "scale", kOneOrTwoValues, scale));
    }

    void readSlotTimelines(Animation& animation, std::size_t slot, const JsonEntry& entry) {
        entry.allowOnly({"attachment", "color", "alpha"});
        // A null key empties the slot. A name not seen before is added to the default skin on the
        // way.
        const auto attachment = [&](Values v) { return shown(slot, v[0]); };
        add(animation.attachments, slot, readKeys(entry, "attachment", kSwitch, attachment));
        add(animation.colors, slot, readKeys(entry, "color", kOneValue, [](Values v) { return v[0].color(); }));
        add(animation.alphas, slot, readKeys(entry, "alpha", kOneValue, [](Values v) { return v[0].number(); }));
    }

    template <typename Value>
    static void add(std::vector<Timeline<Value>>& timelines, std::size_t target, TimelineKeys<Value> keys) {
        // A missing or empty list leaves no timeline behind.
        if (!keys.empty()) timelines.push_back({target, std::move(keys)});
    }

    // A key is a time, its values and perhaps an easing: [0.5, 10, 20, "step"] under "translate"
    // gives time 0.5, the values 10 and 20, and the step curve.
    template <typename ReadValue, typename Value = std::invoke_result_t<ReadValue, Values>>
    TimelineKeys<Value> readKeys(const JsonEntry& owner, std::string_view name, KeyShape shape, ReadValue readValue) {
        TimelineKeys<Value> keys;
        for (const JsonEntry& entry : owner.itemsOf(name)) {
            const auto fields = entry.items();
            if (fields.empty()) entry.fail("the key is empty");
            TimelineKey<Value> key{.time = fields.front().number()};
            // The first key may not lie before 0. Two keys at the same time are allowed.
            if (key.time < (keys.empty() ? 0 : keys.back().time)) entry.fail("the key is out of order");
            Values values = Values(fields).subspan(1);
            // A text that stands alone after the time is the value itself, so it is not tried as
            // an easing.
            if (shape.eased && values.size() > 1 && values.back().isText()) {
                key.curve = readEasing(values.back());
                values = values.first(values.size() - 1);
            }
            if (values.size() < shape.fewestValues) entry.fail("the key has too few values");
            if (values.size() > shape.mostValues) entry.fail("the key has too many values");
            key.value = readValue(values);
            lastKeyTime_ = std::max(lastKeyTime_, key.time);
            keys.push_back(std::move(key));
        }
        return keys;
    }

    /// Moved slots take their places; the others fill the gaps in their setup order.
    std::vector<std::size_t> readDrawOrder(const JsonEntry& offsets) const {
        // With four slots and an offset of +2 for slot 0, the order begins as [-, -, 0, -] and
        // ends as [1, 2, 0, 3]. The slot count marks a vacant place, as no slot has that index.
        const std::size_t count = data_.slots.size();
        const std::size_t vacant = count;
        std::vector<std::size_t> order(count, vacant);
        std::vector<bool> moved(count);
        for (const auto& [name, offset] : offsets.members()) {
            const std::size_t slot = slotNamed(name, offsets);
            // Signed arithmetic, so that a negative offset can be seen to fall before the first
            // place.
            const auto place = static_cast<std::ptrdiff_t>(slot) + readWhole(offset);
            if (place < 0 || place >= std::ssize(order) || order[place] != vacant) offset.fail("no free place there");
            order[place] = slot;
            moved[slot] = true;
        }
        for (std::size_t slot = 0; slot < count; ++slot) {
            // A vacant place is always found, since each moved slot has taken exactly one.
            if (!moved[slot]) *std::ranges::find(order, vacant) = slot;
        }
        return order;
    }

    SkeletonEvent readEvent(Values values) {
        const std::string name = values[0].text();
        // This is a copy, so what the key overrides does not reach the definition or later keys.
        // An event that was never defined starts from default values.
        SkeletonEvent event = eventDefinitions_[name];
        event.name = name;
        if (values.size() == 1) return event;
        // A text sets only the string; anything else is read as an object of fields.
        if (values[1].isText()) {
            event.stringValue = values[1].text();
        } else {
            readEventValues(values[1], event);
        }
        return event;
    }

    double scale_;
    SkeletonData data_;
    // By slot index. It serves as the base for attachment placements and is not part of the
    // result.
    std::vector<Placement> slotPlacements_;
    std::map<std::string, SkeletonEvent> eventDefinitions_;
    /// Of the animation being read.
    double lastKeyTime_ = 0;
};

}  // namespace

std::shared_ptr<const SkeletonData> readSkeletonData(std::string_view text, const std::string& fileName, double scale) {
    const std::optional<Json> document = parseJson(text);
    require(document.has_value(), fileName + ": not JSON");
    return std::make_shared<const SkeletonData>(Reader(scale).read(JsonEntry(*document, fileName)));
}

}  // namespace engine
