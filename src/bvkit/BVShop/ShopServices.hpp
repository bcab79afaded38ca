/// What the shop and its transactions are lent.
#pragma once

namespace engine {
class Dialogs;
}

namespace bvkit {

class BVAnalytics;
class BVCore;
class BVI18n;
class BVProducts;
class BVTableToDisk;

struct ShopServices {
    BVCore& core;
    BVProducts& products;
    BVAnalytics& analytics;
    BVI18n& i18n;
    engine::Dialogs& dialogs;
    /// Where the purchases are granted.
    BVTableToDisk& tables;
};

}  // namespace bvkit
