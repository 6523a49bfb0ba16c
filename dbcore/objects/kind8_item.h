// CKind8Item (kind 8): a named item with two further texts, kept in the model document's
// item-container collection beside the stored item containers of kind 9. A kind-8 item can be
// the main item of a second-format document.
//
// Record (element stream, both layouts): the named item's record (base part, name), then the
// first and the second text, each as an int16 length, its bytes and a terminating zero byte.
#pragma once

#include "dbcore/objects/named_doc_item.h"

class CKind8Item : public CNamedDocItem {
public:
    CKind8Item(CModelDocument* pOwner, const CString& name, const CString& first = CString(),
               const CString& second = CString());
    // The readers' form: the name comes with the record.
    explicit CKind8Item(CModelDocument* pOwner);
    ~CKind8Item() override;

    int GetKind(CStatus& status) const override;
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    // The transfer layout is the stream record.
    void Load2(CStatus& result, CFile* pStream) override { Load(result, pStream); }
    void Save2(CStatus& result, CFile* pStream) override { Save(result, pStream); }
    // The user properties, then (when they copied) both texts; the name stays.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    using CModelObject::GetSecondText;
    CString GetSecondText(CStatus& status) const override;

    const CString& GetFirstText() const { return m_first; }
    const CString& GetSecond() const { return m_second; }

    // The factory of kind 8 in the kind table.
    static CModelObject* CreateElement(const CElementArgs& args);

private:
    CString m_first;
    CString m_second;
};
