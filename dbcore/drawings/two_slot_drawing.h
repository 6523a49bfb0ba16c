// CTwoSlotDrawing: a drawing that keeps at most two signal slots. Its signal creators refuse a
// third slot (0x80050c9c) and otherwise place the signal in the first free slot.
#pragma once

#include "dbcore/drawings/drawing.h"

constexpr DWORD WD_E_SLOTS_FULL = 0x80050c9c;

class CTwoSlotDrawing : public CDrawing {
public:
    using CDrawing::CDrawing;

    CSignalItem* AddSignal(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1, int32_t y1,
                           int32_t x2, int32_t y2, int nVisible);
    CSignalItem* AddRangeSignal(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                int32_t y1, int32_t x2, int32_t y2, int nVisible);
    // The signal in slot 0; without any slot null with 0x80050c92.
    CSignalItem* GetFirstSignal(CStatus& status) const;

    static constexpr int kMaxSlots = 2;
};
