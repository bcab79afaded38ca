/// What the shop needs of a store. Apple's own service has this shape already; the other stores are adapted to it.
#pragma once

#include "engine/device/Store.hpp"

namespace bvkit {

using StoreAdapter = engine::StoreService;
using engine::ProductIds;
using engine::ProductsListener;
using engine::StoreTransaction;
using engine::TransactionListener;

}  // namespace bvkit
