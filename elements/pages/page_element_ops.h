// The per-kind operations through which the drawing page and its edit capture handle the element
// classes: making an element for the page's creators, entering it into and taking it out of the
// page's connectivity, copying it onto a page, taking it off a page, its shape link and its id.
// The module of each element class fills its kind's record (a CPageElementOpsRegistrar in the
// class's source file, or the setters from start-up code); the page fills the removal of the
// kinds it lists. A part left null means the kind does not offer it: a creator of such a kind
// answers 0x80050cb2, the capture takes no copy of it, and it has no shape link.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/win/gdi_types.h"
#include "platform/win/types.h"

#include <cstdint>

class CDrawingPage;
class CModelObject;

// What the page's creators hand the kind's constructor, after their own checks and with the id
// already taken. The element takes its position and placement word from here.
struct CPageElementArgs {
    int nKind = 0;
    CString strName;
    CString strSecondName;
    CString astrTexts[3];
    CModelObject* pDefinition = nullptr;
    CModelObject* pListEntry = nullptr;
    // The graphic container of a block-bound element; null: the element makes a new empty one
    // for the page's document.
    CModelObject* pContainer = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int nOrientation = 0;
    int nMirrored = 0;
    int nDisplay = 48;
    // The four values of a kind-12 element's wrapped drawing, or a block-bound class's values.
    int32_t anValues[10] = {};
    int nValueCount = 0;
    // The font of a block-bound text (kind 61); null: the document's text font.
    const LOGFONT* pFont = nullptr;
    // A wire or bus from a point list (at least two points); otherwise the line's two ends and
    // colour are anValues[0..4].
    const POINT* pPoints = nullptr;
    int nPointCount = 0;
};

struct CPageElementOps {
    CModelObject* (*pfnCreate)(CDrawingPage* pPage, int32_t nId, const CPageElementArgs& args,
                               CStatus& status) = nullptr;
    // Into the page's connectivity once listed (an anchored element at its anchor, an instance's
    // child items), and out of it again on removal.
    void (*pfnAttach)(CDrawingPage* pPage, CModelObject* pElement, CStatus& status) = nullptr;
    void (*pfnDetach)(CDrawingPage* pPage, CModelObject* pElement, CStatus& status) = nullptr;
    // A copy of the source made on the target page through its creators, with a new id, listed
    // there (and recorded with the target's capture as created); null with a status on failure.
    CModelObject* (*pfnCopy)(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) = nullptr;
    // The copy the edit capture keeps of an element and puts back from on a revert, where the
    // kind's page copy would not give the element back exactly; null: the capture uses pfnCopy
    // (and gives its copies the element's id).
    CModelObject* (*pfnCaptureCopy)(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) = nullptr;
    // Takes the element off its page (the page's remover of the kind); the element is not deleted.
    void (*pfnRemove)(CDrawingPage* pPage, CModelObject* pElement, CStatus& status) = nullptr;
    void* (*pfnGetShapeLink)(CModelObject* pElement) = nullptr;
    void (*pfnSetShapeLink)(CModelObject* pElement, void* pShape) = nullptr;
    int32_t (*pfnGetId)(const CModelObject* pElement) = nullptr;
    // Gives a copy the id of the element it stands for: the edit capture's copies and what a
    // revert makes from them keep the element's id, where a copy onto a page takes a new one.
    void (*pfnSetId)(CModelObject* pElement, int32_t nId) = nullptr;
    // Pins (kinds 16, 17, 18): the instance element that owns the pin.
    CModelObject* (*pfnGetOwnerElement)(CModelObject* pPin) = nullptr;
};

class CPageElementTable {
public:
    // Any kind; outside 0..84 an empty record.
    static const CPageElementOps& Get(int nKind);
    // Sets the parts of ops that are not null.
    static void Merge(int nKind, const CPageElementOps& ops);
    // Replaces the whole record and answers the one it had (tests put theirs back).
    static CPageElementOps Replace(int nKind, const CPageElementOps& ops);
};

struct CPageElementOpsRegistrar {
    CPageElementOpsRegistrar(int nKind, const CPageElementOps& ops) { CPageElementTable::Merge(nKind, ops); }
};

// Helpers over the table for one element.
namespace wd_elem {
int KindOf(const CModelObject* pElement);
int32_t GetElementId(const CModelObject* pElement); // 0 when the kind keeps none
void* GetShapeLink(CModelObject* pElement);
void SetShapeLink(CModelObject* pElement, void* pShape);
// The target takes the source's id, where the kind keeps one and can set it.
void CopyElementId(const CModelObject* pSource, CModelObject* pTarget);
// The copy the edit capture takes of the element (the kind's capture copy, else its page copy,
// given the element's id); null when the kind offers none.
CModelObject* CaptureCopy(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status);
bool HasCaptureCopy(int nKind);
bool IsPinKind(int nKind);
// The kinds whose elements the edit capture copies and restores.
bool IsTrackableKind(int nKind);
} // namespace wd_elem
