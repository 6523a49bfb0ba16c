// Writes working copies back into the collections they were copied from, all of them or none:
// every copy is cloned before any collection changes, and a collection whose write fails
// part-way gets its old members back, as do the ones written before it.
#pragma once

#include "foundation/named_collection.h"

#include <utility>
#include <vector>

// Each pair is {edited collection, its working copy}; the copies' members replace the members
// of the same name or id, in the order given.
void CommitWorkingCopies(const std::vector<std::pair<CRegistryItem*, const CRegistryItem*>>& writes);
