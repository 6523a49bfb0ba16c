// Objects of the tests: a model object of any kind, registered as the element class of every
// collection kind, and round trips of records through memory files.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/objects/model_object.h"
#include "platform/afx/files/mem_file.h"

#include <functional>
#include <vector>

using Bytes = std::vector<BYTE>;

class CTestObject : public CModelObject {
public:
    CTestObject(int nKind, BOOL bTakesUserProperties = TRUE, CModelDocument* pDocument = nullptr,
                const CString& name = CString())
        : CModelObject(bTakesUserProperties), m_nKind(nKind), m_pDocument(pDocument), m_name(name) {
        ++s_nLive;
    }
    ~CTestObject() override { --s_nLive; }

    int GetKind(CStatus& status) const override {
        status.Clear();
        return m_nKind;
    }
    void OnStoredKind(CStatus& result, int nKind) override {
        result.Clear();
        m_nStoredKind = nKind;
    }
    CModelDocument* GetDocument(CStatus& status) override {
        status.Clear();
        return m_pDocument;
    }
    void NotifyChanged(CStatus& status) override {
        status.Clear();
        ++m_nNotices;
    }
    CString GetName(CStatus& status) const override {
        status.Clear();
        return m_name;
    }
    void SetCollectionName(const CString& name) override { m_name = name; }
    void OnCollectionRename(CStatus& result, const CString& oldName) override {
        result.Clear();
        if (m_secondName.IsEmpty())
            m_secondName = oldName;
    }
    BOOL HasPendingItems(CStatus& status) override {
        status.Clear();
        return m_bPendingItems;
    }
    void MarkItemsChanged(CStatus& result) override {
        result.Clear();
        ++m_nItemMarks;
    }
    CString GetSecondText(CStatus& status) const override {
        status.Clear();
        return m_secondText;
    }
    void CopyFrom(CStatus& result, CModelObject* pSource) override {
        CopyUserProperties(result, pSource);
        m_payload = static_cast<CTestObject*>(pSource)->m_payload;
        if (s_bFailCopies)
            result = WD_E_GENERAL;
    }

    int m_nKind;
    CModelDocument* m_pDocument;
    CString m_name;
    CString m_secondName;
    CString m_secondText;
    CString m_payload;
    int m_nStoredKind = 0;
    int m_nNotices = 0;
    int m_nItemMarks = 0;
    BOOL m_bPendingItems = FALSE;

    static inline int s_nLive = 0;
    static inline bool s_bFailCopies = false;
};

// Makes CTestObject the element class of every collection kind.
inline void RegisterTestElementKinds() {
    static const CreateElementFn pfnCreate = [](const CElementArgs& args) -> CModelObject* {
        auto* p = new CTestObject(args.nKind, TRUE, args.pDocument,
                                  args.nKind == WD_KIND_ITEM8 ? args.strText1 : args.strName);
        p->m_secondText = args.strText2;
        return p;
    };
    for (int nKind : {2, 6, 8, 9, 24, 31, 33, 34, 35, 36, 64, 75, 76})
        CKindTable::SetCreator(nKind, pfnCreate);
}

inline Bytes WriteToBytes(const std::function<void(CFile*)>& write) {
    CMemFile file;
    write(&file);
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// A memory file holding a copy of the bytes (the copy outlives the file).
class CBytesFile : public CMemFile {
public:
    explicit CBytesFile(Bytes bytes) : m_bytes(std::move(bytes)) {
        static BYTE s_empty = 0;
        Attach(m_bytes.empty() ? &s_empty : m_bytes.data(), static_cast<UINT>(m_bytes.size()));
    }

private:
    Bytes m_bytes;
};
