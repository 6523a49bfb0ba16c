// What a pin of the model walker is connected to: the net of its definition that the pin joins
// (through the definition's net index), its name and the number of that net's mirror in the
// instance that holds the pin. Two kinds of pin: a pin of the current part group (the walker's
// current pin) and a pin of the current hierarchical instance (the walker's current connection
// object); a range pin of either is taken member by member. The netlist jobs choose their own
// texts for the cases without a net.
#pragma once

#include "platform/afx/core/string.h"

#include <cstdint>

class CModelObject;
class CModelWalkJob;

struct CPinConnection {
    enum State {
        kConnected,
        kNoPart,      // a pin of a unit that is not placed
        kUnconnected, // no net holds the pin
    };
    State nState = kUnconnected;
    CModelObject* pNet = nullptr;
    // The net's name; for a pin on a bus, the bus member's name.
    CString name;
    // The identity word of the net's mirror in the instance that holds the pin; -1 when none.
    int64_t nNumber = -1;
};

// The number only when asked: finding the net's mirror walks the instance's net mirrors.
CPinConnection WalkPinConnection(CModelWalkJob& walker, bool bNumber = false);
CPinConnection ConnectionPinConnection(CModelWalkJob& walker, bool bNumber = false);
