/*
 * Caps a drawing at two signal slots by testing the slot count before passing each creation to the
 * base class, so a refused call adds nothing and returns null with the status set.
 */
#include "dbcore/drawings/two_slot_drawing.h"

CSignalItem* CTwoSlotDrawing::AddSignal(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                        int32_t y1, int32_t x2, int32_t y2, int nVisible) {
    if (GetSlotCount() >= kMaxSlots) {
        status = WD_E_SLOTS_FULL;
        return nullptr;
    }
    return CDrawing::AddSignal(status, name, nSignalType, x1, y1, x2, y2, nVisible, -1);
}

CSignalItem* CTwoSlotDrawing::AddRangeSignal(CStatus& status, const CString& name, int32_t nSignalType,
                                             int32_t x1, int32_t y1, int32_t x2, int32_t y2, int nVisible) {
    if (GetSlotCount() >= kMaxSlots) {
        status = WD_E_SLOTS_FULL;
        return nullptr;
    }
    return CDrawing::AddRangeSignal(status, name, nSignalType, x1, y1, x2, y2, nVisible, -1);
}

CSignalItem* CTwoSlotDrawing::GetFirstSignal(CStatus& status) const {
    // An empty drawing is answered here, so slot 0 is asked for only when at least one slot
    // exists.
    if (GetSlotCount() == 0) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return GetSignalAt(0, status);
}
