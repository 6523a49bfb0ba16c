// A page owner and a stand-in element class for the page and capture tests: the element keeps an
// id, a position, a value and a shape link, notes its changes with its page, and its kind's
// operations are installed for the test's duration (the previous ones are put back).
#pragma once

#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/record_io.h"
#include "elements/pages/drawing_page.h"
#include "platform/afx/files/mem_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace wd_test {

// Stands in for the program around a drawing page. The owners answer ids, page numbers and
// modified marks from plain members, and the element class takes the place of the page's own
// kinds. CTestKinds puts the free functions below into the page's element table, so creating,
// copying and detaching act on test elements while removal stays with the page's removers. Setters
// note a change with the edit session before they make it, and Save writes the state, so
// PageRecords texts taken at two moments can be compared to check a revert.
class CTestOwner : public CPageOwner {
public:
    CModelDocument* GetOwnerDocument(CStatus& status) override {
        status = 0;
        return nullptr;
    }
    // The counter holds the last id given out, so the first id is 1 and GetElementIdCounter
    // answers 0 until then.
    int32_t TakeElementId() override { return ++m_nCounter; }
    int32_t GetElementIdCounter() const override { return m_nCounter; }
    void NotifyPageChanged(CStatus& status, const CString& pageName) override {
        status = 0;
        m_modified[std::string(pageName)] = true;
    }
    // A page that was never notified has no entry and counts as unmodified; the lookup adds none.
    BOOL IsPageModified(const CString& pageName) const override {
        auto it = m_modified.find(std::string(pageName));
        return it != m_modified.end() && it->second;
    }
    // Numbers start at 1: with m_names {"A", "B"}, "B" gives 2. A name not listed gives 0 with
    // WD_E_NOT_FOUND.
    int GetPageNumber(const CString& pageName, CStatus& status) const override {
        status = 0;
        for (size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == std::string(pageName))
                return static_cast<int>(i) + 1;
        status = WD_E_NOT_FOUND;
        return 0;
    }
    void ClearModified() { m_modified.clear(); }

    std::vector<std::string> m_names;
    int32_t m_nCounter = 0;
    std::map<std::string, bool> m_modified;
};

// An owner whose pages belong to a real document (its atoms, fonts and collections).
class CDocumentOwner : public CTestOwner {
public:
    CModelDocument* GetOwnerDocument(CStatus& status) override {
        status = 0;
        return &m_document;
    }
    // Declared before the document, which is built with its address and is destroyed first.
    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:pages"};
};

// An owner whose pages belong to a document the test holds.
class CDocumentRefOwner : public CTestOwner {
public:
    explicit CDocumentRefOwner(CModelDocument* pDocument) : m_pDocument(pDocument) {}
    CModelDocument* GetOwnerDocument(CStatus& status) override {
        status = 0;
        return m_pDocument;
    }
    CModelDocument* m_pDocument;
};

class CTestElement : public CModelObject {
public:
    CTestElement(CDrawingPage* pPage, int nKind, int32_t nId, const CString& name)
        : CModelObject(FALSE), m_pPage(pPage), m_nKind(nKind), m_nId(nId), m_name(name) {
        ++s_nLive;
    }
    ~CTestElement() override { --s_nLive; }

    int GetKind(CStatus& status) const override {
        status = 0;
        return m_nKind;
    }
    CString GetName(CStatus& status) const override {
        status = 0;
        return m_name;
    }
    // The kind takes one byte, so only kinds up to 255 stay distinct. The shape link, detach count
    // and creation arguments are not written, so comparing records does not show changes to them.
    void Save(CStatus& result, CFile* pStream) override {
        result = wd_record::RunGuarded([&] {
            wd_record::WriteU8(pStream, static_cast<uint8_t>(m_nKind));
            wd_record::WriteI32(pStream, m_nId);
            wd_record::WriteI32(pStream, m_x);
            wd_record::WriteI32(pStream, m_y);
            wd_record::WriteI32(pStream, m_nValue);
            wd_record::WriteString(pStream, m_name);
            return CStatus();
        });
    }
    void SetValue(int32_t nValue) {
        // Noted while the old value still stands; a capture that takes the state at this call
        // would otherwise take the new one.
        CEditSession::NoteChange(m_pPage, this, 1);
        m_nValue = nValue;
    }
    void Move(int32_t x, int32_t y) {
        CEditSession::NoteChange(m_pPage, this, 1);
        m_x = x;
        m_y = y;
    }

    CDrawingPage* m_pPage;
    int m_nKind;
    int32_t m_nId;
    CString m_name;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_nValue = 0;
    void* m_pShape = nullptr;
    int m_nDetached = 0;
    // Set by Create only; a copy keeps the defaults.
    CPageElementArgs m_args;

    // One counter for the whole program, so a test should compare it with the value it had at the
    // start.
    static inline int s_nLive = 0;
};

// The cast is unchecked: the object must really be a CTestElement, whatever kind it reports.
inline CTestElement* AsTest(CModelObject* p) {
    return static_cast<CTestElement*>(p);
}

// Does not put the element into the page's lists, unlike Copy, which adds its result to the target
// itself.
inline CModelObject* Create(CDrawingPage* pPage, int32_t nId, const CPageElementArgs& args, CStatus& status) {
    status = 0;
    auto* p = new CTestElement(pPage, args.nKind, nId, args.strName);
    p->m_x = args.x;
    p->m_y = args.y;
    p->m_args = args;
    return p;
}

inline CModelObject* Copy(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) {
    CTestElement* s = AsTest(pSource);
    auto* p = new CTestElement(pTarget, s->m_nKind, s->m_nId, s->m_name);
    p->m_x = s->m_x;
    p->m_y = s->m_y;
    p->m_nValue = s->m_nValue;
    p->m_pShape = s->m_pShape; // as the page's own kinds do: a copy carries the shape link
    status = pTarget->AddCreatedElement(p);
    return p;
}

// Counts the call and leaves the element alive and its shape link in place.
inline void Detach(CDrawingPage*, CModelObject* p, CStatus& status) {
    status = 0;
    ++AsTest(p)->m_nDetached;
}

inline CPageElementOps TestOps() {
    CPageElementOps ops;
    ops.pfnCreate = &Create;
    ops.pfnDetach = &Detach;
    ops.pfnCopy = &Copy;
    ops.pfnGetShapeLink = [](CModelObject* p) { return AsTest(p)->m_pShape; };
    ops.pfnSetShapeLink = [](CModelObject* p, void* pShape) { AsTest(p)->m_pShape = pShape; };
    ops.pfnGetId = [](const CModelObject* p) { return static_cast<const CTestElement*>(p)->m_nId; };
    return ops;
}

// Installs the test class for the page's element kinds, keeping the page's removers.
class CTestKinds {
public:
    CTestKinds() {
        for (int nKind : Kinds()) {
            CPageElementOps ops = TestOps();
            // Saved before Replace, because the saved entry supplies the remover here and is what
            // the destructor puts back.
            m_saved[nKind] = CPageElementTable::Get(nKind);
            ops.pfnRemove = m_saved[nKind].pfnRemove;
            CPageElementTable::Replace(nKind, ops);
        }
    }
    ~CTestKinds() {
        for (auto& [nKind, ops] : m_saved)
            CPageElementTable::Replace(nKind, ops);
    }
    // A copy would put the saved entries back a second time, perhaps over operations installed
    // since.
    CTestKinds(const CTestKinds&) = delete;
    CTestKinds& operator=(const CTestKinds&) = delete;

    // No kind may appear twice: the second pass would save the test operations as the previous
    // ones, and the destructor would leave them installed.
    static std::vector<int> Kinds() {
        std::vector<int> kinds = {12, 13, 20, 21, 23, 30, 37, 38, 65, 77, 78};
        for (int k = 54; k <= 63; ++k)
            kinds.push_back(k);
        return kinds;
    }

private:
    std::map<int, CPageElementOps> m_saved;
};

// The object's record in either layout, as bytes.
inline std::string RecordBytes(CModelObject* pObject, bool bSecondLayout) {
    CMemFile file;
    CStatus status;
    pObject->SaveInLayout(status, &file, bSecondLayout);
    EXPECT_EQ(status.GetCode(), 0u);
    ULONGLONG n = file.GetLength();
    // Detach hands over the buffer and empties the file, so the length is read first and the bytes
    // are freed here. The string takes an explicit length because records can hold zero bytes.
    BYTE* pBytes = file.Detach();
    std::string bytes(reinterpret_cast<char*>(pBytes), static_cast<size_t>(n));
    std::free(pBytes);
    return bytes;
}

// Every list's element records in list order, one text per list: what a revert must restore.
inline std::vector<std::string> PageRecords(CDrawingPage& page, bool bSortById = true) {
    std::vector<std::string> lists;
    for (int l = 0; l < CDrawingPage::kListCount; ++l) {
        const CShortPtrArray& list = page.GetList(static_cast<CDrawingPage::EList>(l));
        std::vector<std::pair<int32_t, std::string>> records;
        for (int i = 0; i < list.GetSize(); ++i) {
            auto* p = static_cast<CModelObject*>(list.GetAt(i));
            CMemFile file;
            CStatus status;
            p->Save(status, &file);
            ULONGLONG n = file.GetLength();
            BYTE* pBytes = file.Detach();
            // The sort key is the id, so a change of order within a list goes unseen: ids 7, 3 and
            // 3, 7 give the same text. With bSortById false the key is the position, and order
            // counts too.
            records.emplace_back(bSortById ? wd_elem::GetElementId(p) : i,
                                 std::string(reinterpret_cast<char*>(pBytes), static_cast<size_t>(n)));
            std::free(pBytes);
        }
        std::sort(records.begin(), records.end());
        std::string text;
        for (auto& r : records)
            text += r.second;
        // An empty list still adds its empty text, so the index in the result is the list's number
        // and an element that changes lists alters two entries.
        lists.push_back(text);
    }
    return lists;
}

// The text by which a property row of the enumeration type takes the value.
inline CString EnumValueName(int nType, int nValue) {
    CEnumNameIter names(nType);
    CString name;
    CStatus status;
    // A negative number ends the enumeration. The first name with the value wins, and an unknown
    // value gives an empty text.
    for (int n; (n = names.Next(name, status)) >= 0;)
        if (n == nValue)
            return name;
    return CString();
}

} // namespace wd_test
