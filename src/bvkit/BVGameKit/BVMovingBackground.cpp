/*
 * Covers the screen along one axis with a repeating row of images and shifts that row by one step
 * a call. The constructor lays out the first images from the right or bottom edge towards the left
 * or top, and the ring of slots keeps its size from then on. At each call moveBackground drops
 * images that are out of sight and lets refill build new ones in empty slots, beside a neighbour
 * that is on the screen. A slot's index modulo the number of images picks its image, so the
 * sequence survives the refilling.
 */
#include "bvkit/BVGameKit/BVMovingBackground.hpp"

#include "bvkit/BVCore/BVImageUtil.hpp"
#include "bvkit/BVCore/BVMath.hpp"

namespace bvkit {

BVMovingBackground::BVMovingBackground(BVCore& core, MovingBackgroundOptions options)
    : core_(core),
      images_(std::move(options.images)),
      sense_(normalizeVector(options.sense)),
      sign_(along(sense_) < 0 ? -1 : 1) {
    // Must come before initialize, because build takes a remainder by the number of images.
    engine::require(!images_.empty(), "list of images is empty");
    engine::require((sense_.x == 0) != (sense_.y == 0), "Sense must be either vertical or horizontal");
    setVelocity(options.velocity);
    initialize();
}

void BVMovingBackground::setVelocity(double velocity) {
    velocity_ = velocity;
    // At velocity 0 the last sign stays, so refill still knows its side. Sense {0, -1} with
    // velocity -4 gives sign 1 and a step of 4 downwards.
    if (velocity != 0) sign_ = velocity * along(sense_) < 0 ? -1 : 1;
}

void BVMovingBackground::initialize() {
    const BVScreenDimensions& screen = core_.screen;
    // One empty repetition comes first: it gives the loop a previous slot to look at and makes the
    // first built slot show the first image.
    slots_.resize(images_.size());
    // On a screen from 0 to 320, images 200 wide without offsets get their centres at 220, 20 and
    // -180; the last is out of sight and ends the loop.
    do {
        const Slot& previous = slots_.back();
        Slot next = build(slots_.size());
        const double place = previous.image
                                 ? along(previous.image->position()) - pitch(previous, next)
                                 : along({screen.screenRight, screen.screenBottom}) - halfLength(*next.image);
        next.image->setPosition(onAxis(place, screen.center()));
        slots_.push_back(std::move(next));
    } while (!isOffScreen(*slots_.back().image));
    // Two images and five slots become six; otherwise the sequence would break where the ring
    // closes.
    while (slots_.size() % images_.size() != 0) {
        slots_.emplace_back();
    }
}

Ref<engine::Node> BVMovingBackground::newImage(const MovingImage& info) const {
    // A file that lacks either size falls through to the next source. If none applies the result
    // is null, which build rejects.
    if (!info.file.empty() && info.width && info.height) {
        const auto image = std::make_shared<engine::Image>(core_.runtime.assets().image(info.file));
        image->setSize({*info.width, *info.height});
        return image;
    }
    if (!info.imageSheet.empty() && !info.imageName.empty()) {
        return imageFromImageSheet(newImageSheet(core_, info.imageSheet), info.imageName);
    }
    return info.newImage ? info.newImage(info) : nullptr;
}

BVMovingBackground::Slot BVMovingBackground::build(std::size_t slot) {
    const MovingImage& info = images_[slot % images_.size()];
    const auto image = newImage(info);
    engine::require(image != nullptr, "ERROR: BVMovingBackground - Images info not provided correctly");
    engine::Random& random = core_.runtime.random();
    return {insert(image),
            {random.uniform(info.offsetX.min, info.offsetX.max), random.uniform(info.offsetY.min, info.offsetY.max)}};
}

Point BVMovingBackground::onAxis(double along, Point across) const {
    return sense_.x != 0 ? Point{along, across.y} : Point{across.x, along};
}

double BVMovingBackground::halfLength(const Node& image) const {
    const Bounds box = image.boundsInParent();
    return along({box.width(), box.height()}) / 2;
}

double BVMovingBackground::pitch(const Slot& from, const Slot& to) const {
    const double distance = along(from.offset) + halfLength(*from.image) + halfLength(*to.image);
    // Without this the loop in initialize might never reach an image that is off the screen.
    engine::require(distance > 0, "ERROR: BVMovingBackground - Every image must advance beyond the one before it");
    return distance;
}

bool BVMovingBackground::isOffScreen(const Node& image, Point shift) const {
    return !image.boundsInParent().movedBy(position() + shift).overlaps(core_.screen.bounds());
}

bool BVMovingBackground::leavesGap(const Node& neighbour) const {
    const Bounds box = neighbour.boundsInParent();
    const BVScreenDimensions& screen = core_.screen;
    return along(sense_) > 0 ? along({box.xMax, box.yMax}) >= along({screen.screenLeft, screen.screenTop})
                             : along({box.xMin, box.yMin}) <= along({screen.screenRight, screen.screenBottom});
}

void BVMovingBackground::refill(std::size_t slot) {
    // Moving right or down, the neighbour is the slot before, otherwise the one after. Adding the
    // size less 1 steps back without going below zero: slot 0 of 6 gets slot 5.
    const Slot& neighbour = slots_[(slot + (sign_ > 0 ? slots_.size() - 1 : 1)) % slots_.size()];
    if (!neighbour.image || isOffScreen(*neighbour.image) || !leavesGap(*neighbour.image)) return;
    const Slot& built = slots_[slot] = build(slot);
    built.image->setPosition(onAxis(along(neighbour.image->position()) - sign_ * pitch(neighbour, built),
                                    core_.screen.center() + neighbour.offset));
}

void BVMovingBackground::moveBackground(std::optional<double> velocity) {
    if (velocity) setVelocity(*velocity);
    const Point step = sense_ * velocity_;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        Ref<Node>& image = slots_[slot].image;
        if (!image) {
            refill(slot);
        } else if (isOffScreen(*image) && isOffScreen(*image, step)) {
            // One that this very step brings in is kept, or the edge of the screen would be bare for a frame.
            engine::removeAndReset(image);
        }
        // The reference also sees an image that refill has just put into the slot, so a new one
        // takes this step too.
        if (image) image->translate(step);
    }
}

}  // namespace bvkit
