// CObjectInfoRecord: what a placed net symbol of kind 77 tells about itself when it is opened:
// its three texts, in their order, copied out of the element so that the dialog showing them
// holds nothing of the database.
#pragma once

#include "platform/afx/core/string.h"

class CModelObject;

struct CObjectInfoRecord {
    CString m_strFirst;
    CString m_strSecond;
    CString m_strThird;

    // The element's three texts; empty ones for anything that is not a kind-77 element.
    static CObjectInfoRecord FromElement(const CModelObject* pElement);
};
