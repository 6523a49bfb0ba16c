// What must hold of a drawing page's connectivity between edits, and the snapshot of its nets
// that a full rebuild and a revert must give back.
#pragma once

#include "elements/pages/drawing_page.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace wd_runs {

// Every broken rule, one line each; empty when the page holds:
// - every point node of the index lists something, and sits at its own coordinates;
// - each vertex of a point list is the index's node at its point, and lists the point list;
// - a pin linked to a point list is in that list's pins, and each pin there is linked to it;
// - each wire is in exactly one single item's wires and each bus in exactly one bus item's, the
//   item its own; no pin and no net element is in two items;
// - every connection name and every bus member names a live item of the page;
// - every connector end that is linked names a listed point list;
// - the index is bounded by the page's size.
std::vector<std::string> CheckPage(CDrawingPage& page);

// The page's nets as a partition of what stays put through a rebuild (the pins and the net
// elements; the clean-up may join, cut and straighten the point lists), each object with its
// net's number in first-seen order, and each net's name. Names made from item numbers are left
// out.
struct CNetSnapshot {
    // Pins by their part's id and place among its pins; net elements by kind and id.
    std::map<std::tuple<int, int32_t, int>, int> objects;
    std::map<int, std::string> names;
    bool operator==(const CNetSnapshot&) const = default;
};
CNetSnapshot TakeSnapshot(CDrawingPage& page);
// The first difference of two snapshots, for a failure message; empty when equal.
std::string Describe(const CNetSnapshot& expected, const CNetSnapshot& actual);

} // namespace wd_runs
