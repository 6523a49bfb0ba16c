// One property item of every kind, with values away from their defaults: the subjects of the
// property-item fuzz target and the sources of its seeds.
#pragma once

#include "params/items/prop_item.h"

#include <memory>
#include <vector>

namespace wd_fuzz {

std::vector<std::unique_ptr<CPropItem>> MakeEveryItemKind();

} // namespace wd_fuzz
