// Iterators over a page's connection items and filtered walks over its lists.
//
// CConnectionItemIter (kind 41), by mode: 0 every bus item, then every single item; 1 every bus
// item, then the single items that are no member of any bus item; 2 only the single items.
// CKindFilterIter (kind 34) walks one list of a page and yields the objects whose name matches a
// wildcard pattern (kind 61: the name of the attribute block's text). CRectPolylineIter yields
// the point lists that touch a rectangle.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "foundation/short_array.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <memory>
#include <unordered_set>

class CDrawingPage;
class CModelObject;

class CConnectionItemIter : public CDbIterator {
public:
    CConnectionItemIter(CDrawingPage* pPage, int nMode);
    CModelObject* Next(CStatus& status) override;

private:
    CDrawingPage* m_pPage;
    int m_nMode;
    bool m_bBusPhase;
    // Mode 1: the numbers of the member items of the bus items returned.
    std::unique_ptr<std::unordered_set<int32_t>> m_pMemberNumbers;
};

// What an instance answers for the filter: its mirrored child of a master element.
class CMirrorLookup {
public:
    virtual ~CMirrorLookup() = default;
    virtual CModelObject* FindInMapByMaster(CModelObject* pMaster) = 0;
};

class CKindFilterIter : public CDbIterator {
public:
    // Kinds 11 (kinds 12 and 13), 23, 38, 61, 77 and 78 have a list to walk; any other yields
    // nothing. The match flag is the comparison's case sensitivity.
    CKindFilterIter(CDrawingPage* pPage, CMirrorLookup* pInstance, int nKind, const CString& pattern,
                    int32_t nMatchFlag);
    CModelObject* Next(CStatus& status) override;

private:
    bool NameMatches(CModelObject* pObject) const;

    std::unique_ptr<CDbIterator> m_pInner;
    CMirrorLookup* m_pInstance;
    int m_nKind;
    CString m_pattern;
    int32_t m_nMatchFlag;
};

class CRectPolylineIter : public CDbIterator {
public:
    CRectPolylineIter(CDrawingPage* pPage, const RECT& rect);
    CModelObject* Next(CStatus& status) override;

private:
    CDrawingPage* m_pPage;
    RECT m_rect;
};

// The element at a position of an array, without advancing; null with 0x80050c93 when the array
// is absent or the position past its end.
class CPtrArrayIter {
public:
    CPtrArrayIter(const CShortPtrArray* pArray, int nPosition) : m_pArray(pArray), m_nPosition(nPosition) {}
    CModelObject* Current(CStatus& status) const;

private:
    const CShortPtrArray* m_pArray;
    int m_nPosition;
};
