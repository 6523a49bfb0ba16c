// CKind12Element (kind 12): an element with pins whose definition is its own: a private titled
// drawing with an empty name, made with the element and deleted with it (the table element
// deletes an unnamed definition). Every change of the outline or of the signals is made in the
// private drawing first and then followed by the pins, whose numbers are their signal's slot + 1.
//
// Records: those of the element base; the first-layout record carries the private drawing as the
// table element's own definition record.
#pragma once

#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/titled_drawing.h"
#include "elements/instances/instance_element.h"

#include <cstdint>

class CKind12Element : public CElementItem {
public:
    // The readers' form; state 2.
    explicit CKind12Element(CDrawingPage* pPage);
    CKind12Element(CDrawingPage* pPage, int32_t nId, const CString& name);
    // Also the placement and the private drawing's bounds.
    CKind12Element(CDrawingPage* pPage, int32_t nId, const CString& name, int32_t left, int32_t top,
                   int32_t right, int32_t bottom, int32_t x, int32_t y, int nOrientation, int nMirrored,
                   int nDisplay);
    ~CKind12Element() override;

    // The base's load, then the pins placed, the name as caption when there is none, and an
    // attribute item named like the element's name property renamed to the own-name property's
    // name when no item has that name yet.
    void Load(CStatus& result, CFile* pStream) override;
    using CElementItem::Load2;
    void Load2(CStatus& result, CFile* pStream, BOOL bIntern) override;

    CTitledDrawing* GetDrawing() const { return static_cast<CTitledDrawing*>(GetDefinition()); }
    // The private drawing's bounds, the change noted first.
    void SetDefinitionBounds(CStatus& result, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // A signal added to the private drawing (in its first free slot) and its pin; null with the
    // drawing's status when the drawing refuses the signal, and then no pin is made.
    CInstancePin* AddSignalPin(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                               int32_t y1, int32_t x2, int32_t y2, int nVisible);
    CInstancePin* AddSignalPinEx(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                 int32_t y1, int32_t x2, int32_t y2, const CSignalFlags& flags, int nVisible);
    CRangePin* AddRangeSignalPin(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                 int32_t y1, int32_t x2, int32_t y2, int nVisible);
    CRangePin* AddRangeSignalPinEx(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                   int32_t y1, int32_t x2, int32_t y2, const CSignalFlags& flags,
                                   int nVisible);
    // The pin and its signal go; later pins are renumbered so that numbers stay slot + 1.
    void RemoveSignalPin(CStatus& result, CPin* pPin);

    // The child factories of a copy: a pin for the signal of the private drawing in the slot of
    // the source's signal (the copy's drawing is a copy of the source's). Null and 0x80050c92 when
    // that slot holds no signal.
    CInstancePin* AddPinLike(CStatus& status, CModelObject* pSourceSignal);
    CRangePin* AddRangePinLike(CStatus& status, CModelObject* pSourceSignal);

private:
    void KeepPrivateDrawing(CStatus& result);
    CSignalItem* SignalLike(CModelObject* pSourceSignal, CStatus& status) const;
};
