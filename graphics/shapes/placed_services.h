// What the shapes of placed elements (instances and their pins, wires, net symbols, symbol
// drawings and their pins) ask of the dialogs and documents above them. The front end implements
// the interface and installs it with SetPlacedShapeServices; until it does, every dialog answers
// "cancelled" and nothing is opened.
#pragma once

#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

class CAttrRecord;
class CBoxGroupShape;
class CDrawObj;
class CModelObject;
class CShapeDocument;

// The instance dialog (template 4107) on an instance element: after OK it names the definition
// chosen (null or the element's own when it was kept) and the list entry it was chosen from.
struct CInstanceDialogResult {
    CModelObject* pDefinition = nullptr;
    CModelObject* pEntry = nullptr;
};

class CPlacedShapeServices {
public:
    virtual ~CPlacedShapeServices() = default;

    // The grid step factor of the sheets: 10 while the sheet template's setting 2304 is on, else 1.
    virtual int GetSheetGridFactor() { return 1; }
    // The wire dialog (template 4079); TRUE when confirmed.
    virtual BOOL EditWire(CModelObject* /*pElement*/, CShapeDocument* /*pDoc*/) { return FALSE; }
    // The instance dialog (template 4107); TRUE on OK with the result filled.
    virtual BOOL EditInstance(CModelObject* /*pElement*/, CShapeDocument* /*pDoc*/, CInstanceDialogResult&) {
        return FALSE;
    }
    // The document replaces the instance's definition (the shape is rebuilt by it); it may throw.
    virtual void ReplaceDefinition(CShapeDocument* /*pDoc*/, CDrawObj* /*pShape*/,
                                   CModelObject* /*pDefinition*/, CModelObject* /*pEntry*/) {}
    // The shape's display update after a kept definition (the call the sheet makes after a build).
    virtual void UpdateInstanceDisplay(CShapeDocument* /*pDoc*/, CDrawObj* /*pShape*/) {}
    // The property items of an instance's pin (its mirror through an instance); TRUE on OK.
    virtual BOOL EditInstancePin(CModelObject* /*pPin*/, CShapeDocument* /*pDoc*/) { return FALSE; }
    // The net name dialog (template 4201): a name and a typed value, both changed in place on OK.
    virtual BOOL EditNetName(CString& /*name*/, int32_t& /*nTypedValue*/) { return FALSE; }
    // The item name dialog (template 4101, with a caption string or 0): the name changed in place.
    virtual BOOL EditItemName(CString& /*name*/, CModelObject* /*pObject*/, UINT /*nStringId*/) {
        return FALSE;
    }
    // The dialog of template 4181 on a kind-77 element; its answer is not used.
    virtual void RunElementDialog4181(CModelObject* /*pElement*/) {}
    // The symbol pin dialog (template 4053) on a pin's record; TRUE on OK.
    virtual BOOL EditPinRecord(CAttrRecord* /*pRecord*/, CBoxGroupShape* /*pOwner*/) { return FALSE; }
    // The block pin dialog (template 4129) on a block's pin; on OK the dialog has written the pin.
    virtual BOOL EditBlockPin(CModelObject* /*pPin*/, CShapeDocument* /*pDoc*/) { return FALSE; }
    // Opens the sheet an instance refers to: through its hierarchy mirror when there is one, else
    // as the design item of the library and drawing names. TRUE when a sheet document resulted.
    virtual BOOL OpenReferencedSheet(CShapeDocument* /*pDoc*/, CModelObject* /*pElement*/,
                                     CModelObject* /*pMirror*/, const CString& /*library*/,
                                     const CString& /*drawing*/) {
        return FALSE;
    }
};

// Installs the front end's services (null puts the defaults back); answers the ones replaced.
CPlacedShapeServices* SetPlacedShapeServices(CPlacedShapeServices* pServices);
CPlacedShapeServices& PlacedShapeServices();

// A reported text of the four-part form (heading, title, message, details): one without line
// feeds becomes the details alone.
CString AsReportText(const CString& text);
inline CString AsReportText(UINT nId) {
    CString text;
    text.LoadString(nId);
    return AsReportText(text);
}

// Runs the operation; an exception it throws is reported under the message (an application
// exception adds its own text) and answers FALSE, or with bRethrow is thrown on after the report.
template <class TOperation>
BOOL RunReported(UINT nMessage, BOOL bRethrow, TOperation&& operation) {
    try {
        operation();
        return TRUE;
    } catch (CAppException* e) {
        e->Report(AsReportText(nMessage), TRUE, nullptr);
        if (bRethrow)
            throw;
        e->Delete();
    } catch (CException* e) {
        ShowError(AsReportText(nMessage), TRUE, nullptr);
        if (bRethrow)
            throw;
        e->Delete();
    }
    return FALSE;
}
