/*
 * Lends out guest sprites from one idle list per index and builds a new one only when that list is
 * empty.
 */
#include "game/Screens/ContentGame/GuestsCache.hpp"

#include <fmt/format.h>

#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/Constants.hpp"

namespace game {

Guest::Guest(const bvkit::BVStyle& style, int index)
    : index(index),
      image(insert(style.newImage(
          {engine::textOf<guestsResourcesFolder + "Guests-sheet.png">, fmt::format("guest{:02}", index)}))) {}

Ref<Guest> GuestsCache::getGuest(int index) {
    std::vector<Ref<Guest>>& idle = guests_[index];
    if (idle.empty()) return std::make_shared<Guest>(style_, index);
    Ref<Guest> guest = std::move(idle.back());
    idle.pop_back();
    // The walk to the door changes all of these, and setScale(1) also undoes the mirroring of a
    // guest who came from the right.
    guest->setPosition({});
    guest->setScale(1);
    guest->setAlpha(1);
    guest->image->setPosition({});
    return guest;
}

void GuestsCache::addGuest(Ref<Guest> guest) {
    guest->detach();
    guests_[guest->index].push_back(std::move(guest));
}

}  // namespace game
